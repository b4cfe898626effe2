; One fact of the emulated processor, chosen by FACT; the answer in AX.
        org     100h
%if FACT = 1                                ; PUSH SP: the value before the push
        push    sp
        pop     ax
%elif FACT = 2                              ; shift counts are not cut to 5 bits
        mov     ax, 1
        mov     cl, 33
        shl     ax, cl
%elif FACT = 3                              ; the top four flag bits read 0
        xor     ax, ax
        push    ax
        popf
        pushf
        pop     ax
%elif FACT = 4                              ; 0Fh is no POP CS: an invalid opcode
        db      0Fh, 0FFh
%elif FACT = 5                              ; a division error points at the DIV
        xor     ax, ax
        mov     es, ax
        mov     word [es:0], handler
        mov     [es:2], cs
        mov     ax, 1
        xor     bl, bl
here:   div     bl
        jmp     $
handler:
        pop     ax
        sub     ax, here
        mov     ah, 4Ch
        int     21h
%elif FACT = 6                              ; a 386: 32-bit registers and MOVZX
        mov     eax, 12345678h
        movzx   ax, ah
%elif FACT = 7                              ; AAM 0 is a division error, not a crash
        aam     0
%elif FACT = 8                              ; nor the IDIV whose quotient fits nowhere
        mov     edx, 80000000h
        xor     eax, eax
        mov     ebx, -1
        idiv    ebx
%elif FACT = 9                              ; a word at offset FFFFh does not wrap
        mov     word [0FFFFh], 1
%elif FACT = 10                             ; a jump into nowhere
        jmp     0:0
%elif FACT = 11                             ; an instruction of more than 15 bytes
        times   100 db 0F3h
        nop
%endif
        int     20h                         ; AX stays as it is
