; Files on drive C:: creates DATEN.TXT, writes 10 bytes, seeks back to 4,
; reads 3 bytes, finds "*.TXT", renames the file to NEU.TXT and deletes
; TEMP.TXT, which the test put there. Each step is noted (report.inc),
; the bytes read go to DS:F040h and the name found to DS:F050h.
        org     100h
        mov     di, report
        mov     ah, 3Ch
        xor     cx, cx
        mov     dx, name
        int     21h
        call    note
        mov     [handle], ax
        mov     ah, 40h
        mov     bx, [handle]
        mov     cx, 10
        mov     dx, digits
        int     21h
        call    note
        mov     ax, 4200h
        mov     bx, [handle]
        xor     cx, cx
        mov     dx, 4
        int     21h
        call    note
        mov     ah, 3Fh
        mov     bx, [handle]
        mov     cx, 3
        mov     dx, report + 40h
        int     21h
        call    note
        mov     ah, 3Eh
        mov     bx, [handle]
        int     21h
        call    note
        mov     ah, 1Ah
        mov     dx, dta
        int     21h
        mov     ah, 4Eh
        xor     cx, cx
        mov     dx, pattern
        int     21h
        call    note
        mov     si, dta + 1Eh               ; the name found
        push    di
        mov     di, report + 50h
        mov     cx, 13
        rep     movsb
        pop     di
        mov     ah, 56h
        mov     dx, name
        push    ds
        pop     es
        push    di
        mov     di, newname
        int     21h
        pop     di
        call    note
        mov     ah, 41h
        mov     dx, temp
        int     21h
        call    note
        mov     ax, 4C00h
        int     21h

%include "report.inc"

name    db      'daten.txt', 0
newname db      'C:\NEU.TXT', 0
temp    db      'Temp.txt', 0
pattern db      '*.TXT', 0
digits  db      '0123456789'
handle  dw      0
dta     times   43 db 0
