; Something to step through for a long time: a loop that writes into
; memory, calls a procedure and DOS in each round.
        org     100h
start:  mov     cx, 30000
        mov     di, buffer
round:  mov     [di], cl
        inc     di
        call    twice
        mov     ah, 2Ch         ; the time, answered in CX and DX
        push    cx
        int     21h
        pop     cx
        loop    round
        mov     ax, 4C00h
        int     21h
twice:  shl     ax, 1
        ret
buffer:
