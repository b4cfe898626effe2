; Writes 60,000 line feeds to the screen with each DOS call, for ever.
        org     100h
        mov     di, buffer
        mov     cx, 60000
        mov     al, 10
        rep     stosb
again:  mov     ah, 40h
        mov     bx, 1
        mov     cx, 60000
        mov     dx, buffer
        int     21h
        jmp     again
buffer:
