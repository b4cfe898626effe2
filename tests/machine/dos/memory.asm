; Memory blocks: the program shrinks its own block to 4 KB (4Ah),
; allocates 1000h paragraphs (48h), asks for FFFFh (refused: BX holds
; what is left), frees the new block (49h) and then a segment that is no
; block (refused). Carry flag, AX and BX of each go to DS:0E00h.
        org     100h
report  equ     0E00h
        mov     sp, 0FFEh
        mov     di, report
        mov     ah, 4Ah
        mov     bx, 100h
        push    cs
        pop     es
        int     21h
        call    note
        mov     ah, 48h
        mov     bx, 1000h
        int     21h
        call    note
        mov     [block], ax
        mov     ah, 48h
        mov     bx, 0FFFFh
        int     21h
        call    note
        mov     ah, 49h
        mov     es, [block]
        int     21h
        call    note
        mov     ah, 49h
        mov     bx, [block]
        inc     bx
        mov     es, bx
        int     21h
        call    note
        mov     ax, 4C00h
        int     21h
note:   pushf
        push    ax
        mov     ax, 0
        adc     ax, 0
        mov     [di], ax
        pop     ax
        mov     [di + 2], ax
        mov     [di + 4], bx
        add     di, 6
        popf
        ret
block   dw      0
