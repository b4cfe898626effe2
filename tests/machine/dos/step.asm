; A few instructions for stepping: registers, the stack, a string move,
; a call, a write into video memory and a DOS call.
        org     100h
        mov     ax, 1234h
        push    ax
        mov     si, text
        mov     di, copy
        mov     cx, 4
        rep     movsb
        call    sub
        mov     ax, 0B800h
        mov     es, ax
        mov     word [es:0], 1F58h
        mov     ah, 02h
        mov     dl, 'S'
        int     21h
        pop     bx
        mov     ax, 4C00h
        int     21h
sub:    inc     word [counter]
        ret
text    db      'abcd'
copy    db      0, 0, 0, 0
counter dw      0
