; Stepped through by the debugger's tests: a loop, a call, a string move
; with REP, a DOS call and a comparison that sets the flags.
        org     100h
start:  mov     ax, 5
        mov     cx, 3
again:  add     ax, cx
        loop    again
        call    double
        mov     si, text
        mov     di, copy
        mov     cx, 4
        cld
        rep     movsb
        mov     ah, 02h
        mov     dl, '!'
        int     21h
        cmp     ax, 2
        mov     ax, 4C07h
        int     21h
double: shl     ax, 1
        ret
text    db      'abcd'
copy    db      0, 0, 0, 0
