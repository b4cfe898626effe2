; Memory blocks: the program shrinks its own block to 64 KB (4Ah),
; allocates 1000h paragraphs (48h), asks for FFFFh (refused: BX holds
; what is left), frees the new block (49h) and then a segment that is no
; block (refused), each step noted (report.inc).
        org     100h
        mov     di, report
        mov     ah, 4Ah
        mov     bx, 1000h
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
%include "report.inc"
block   dw      0
