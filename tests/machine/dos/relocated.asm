; An .EXE with a header of its own: two segments, whose segment
; addresses the loader fixes up through the relocation table, a stack
; segment and an entry point that is not at offset 0. It shows the text
; of its data segment and ends with the code it finds there.
        bits    16
header: db      'MZ'
        dw      (filesize % 512)            ; bytes in the last page
        dw      (filesize + 511) / 512      ; pages
        dw      2                           ; relocations
        dw      (headend - header) / 16     ; header paragraphs
        dw      10h                         ; minimum extra paragraphs
        dw      0FFFFh                      ; maximum
        dw      (stackseg - code) / 16      ; SS
        dw      100h                        ; SP
        dw      0                           ; checksum
        dw      start - code                ; IP
        dw      0                           ; CS
        dw      relocs - header
        dw      0
relocs: dw      fix1 + 1 - code, 0
        dw      fix2 + 1 - code, 0
        align   16, db 0
headend:
code:
        db      'pad'                       ; the entry point is not at 0
start:
fix1:   mov     ax, (data - code) / 16      ; relocated: the data segment
        mov     ds, ax
fix2:   mov     bx, (stackseg - code) / 16  ; relocated: the stack segment
        mov     cx, ss
        cmp     bx, cx
        jne     wrong
        mov     ah, 09h
        mov     dx, text - data
        int     21h
        mov     al, [code_ - data]
        mov     ah, 4Ch
        int     21h
wrong:  mov     ax, 4C63h
        int     21h
        align   16, db 0
data:
text    db      'Aus dem Datensegment', 13, 10, '$'
code_   db      42
        align   16, db 0
stackseg:
        times   100h db 0
filesize equ    $ - header
