; A compute loop of about ROUNDS * 65536 * 5 instructions that ends with
; exit code 0 and prints nothing.
        org     100h
        mov     dx, ROUNDS
outer:  xor     cx, cx
inner:  mov     ax, cx
        add     bx, ax
        xor     bx, 5
        mov     [sum], bx
        loop    inner
        dec     dx
        jnz     outer
        mov     ax, 4C00h
        int     21h
sum     dw      0
