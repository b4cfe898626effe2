; Waits for a key in 01h, which sees Ctrl+C. With HOOK its own INT 23h
; handler counts the breaks and returns by IRET (the call is made again)
; until the third, which it answers with RETF and the carry flag set
; (the program ends). Without HOOK DOS ends it.
        org     100h
%ifdef HOOK
        mov     ax, 2523h
        mov     dx, handler
        int     21h
%endif
again:  mov     ah, 01h
        int     21h
        cmp     al, 'q'
        jne     again
        mov     al, [count]
        mov     ah, 4Ch
        int     21h
%ifdef HOOK
handler:
        inc     byte [cs:count]
        cmp     byte [cs:count], 3
        je      stop
        iret
stop:   stc
        retf
%endif
count   db      0
