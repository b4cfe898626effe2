; Many steps for the way back: a loop of 2,500 rounds that writes into
; memory and calls DOS in each, about 17,500 instructions.
        org     100h
        mov     cx, 2500
        mov     di, buffer
round:  mov     [di], cl
        inc     di
        mov     ah, 2Ch         ; the time: DOS answers in CX and DX
        push    cx
        int     21h
        pop     cx
        loop    round
        mov     ax, 4C00h
        int     21h
buffer:
