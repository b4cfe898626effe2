; A stand-in for TASM.EXE: writes its command tail between brackets and
; an error line to standard output, then ends with exit code EXITCODE.
; Built as a .COM file by default, as an MZ .EXE with -DEXE; with -DHANG
; it waits for keys for ever instead of ending.
%ifndef EXITCODE
%define EXITCODE 0
%endif

%ifdef EXE
        section header start=0
        db 'MZ'
        dw (32 + code_size) % 512        ; bytes in the last page
        dw (32 + code_size + 511) / 512  ; pages
        dw 0                            ; relocations
        dw 2                            ; header paragraphs
        dw 64, 0FFFFh                   ; least and most extra paragraphs
        dw 0, 400h                      ; SS and SP, relative to the module
        dw 0, start, 0                  ; checksum, IP, CS
        dw 1Ch, 0                       ; relocation table, overlay
        times 32 - ($ - $$) db 0
        section code follows=header vstart=0
%else
        org 100h
%endif

start:  push ds                         ; the PSP, which holds the tail
        push cs
        pop ds
        mov dx, open
        mov cx, 1
        call write
        pop ds
        xor ch, ch
        mov cl, [80h]
        mov dx, 81h
        call write
        push cs
        pop ds
        mov dx, close
        mov cx, message_end - close
        call write
%ifdef HANG
hang:   mov ah, 0
        int 16h
        jmp hang
%endif
        mov ax, 4C00h + EXITCODE
        int 21h

write:  mov ah, 40h
        mov bx, 1
        int 21h
        ret

open:   db '['
close:  db ']', 13, 10, '**Error** HELLO.ASM(3) Illegal instruction', 13, 10
message_end:
code_size equ $ - start
