; Sends handle 1 into AUSGABE.TXT (3Ch, then 46h) and writes a line with
; 09h and a character with 02h, which land in the file; then reads two
; characters through handle 0 sent to EINGABE.TXT with 01h, and its next
; line with 0Ah, which it writes after them.
        org     100h
        mov     ah, 3Ch
        xor     cx, cx
        mov     dx, outname
        int     21h
        mov     bx, ax
        mov     ah, 46h
        mov     cx, 1
        int     21h
        mov     ah, 3Eh
        int     21h
        mov     ax, 3D00h
        mov     dx, inname
        int     21h
        mov     bx, ax
        mov     ah, 46h
        xor     cx, cx
        int     21h
        mov     ah, 09h
        mov     dx, line
        int     21h
        mov     ah, 01h                     ; echoed into the file as well
        int     21h
        mov     ah, 01h
        int     21h
        mov     ah, 02h
        mov     dl, '.'
        int     21h
        mov     ah, 0Ah
        mov     dx, buffer
        int     21h
        mov     bl, [buffer + 1]
        xor     bh, bh
        mov     byte [buffer + 2 + bx], '$'
        mov     ah, 09h
        mov     dx, buffer + 2
        int     21h
        mov     ax, 4C00h
        int     21h
outname db      'AUSGABE.TXT', 0
inname  db      'EINGABE.TXT', 0
line    db      'umgeleitet:$'
buffer  db      20, 0
        times   20 db 0
