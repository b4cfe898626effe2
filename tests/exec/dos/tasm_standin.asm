; A stand-in for TASM.EXE that reports as the real one does: it writes its
; command tail between brackets, then an error line naming the source as
; it found it in that tail (the word with the first comma, less a leading
; "/t"): "**Error** D:\FEHLER.ASM(7) Illegal instruction". It ends with
; exit code EXITCODE.
;   -DEXE      an MZ .EXE instead of a .COM file
;   -DLOWER    the name in lower case, as when the user typed it so
;   -DINCLUDE  the error lies in MAKROS\IO.INC(3) beside the source
;   -DHANG     waits for keys for ever instead of ending
; A tail without a comma gives no error line.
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

start:  mov ax, cs                      ; copy the tail out of the PSP
        mov es, ax
        xor ch, ch
        mov cl, [80h]
        mov [es:tail_len], cx
        mov si, 81h
        mov di, tail
        cld
        rep movsb
        push cs
        pop ds

        mov dx, open
        mov cx, 1
        call write
        mov dx, tail
        mov cx, [tail_len]
        call write
        mov dx, close
        mov cx, 3
        call write

        mov si, tail                    ; the first comma ends the name
        mov cx, [tail_len]
        jcxz finish
find:   cmp byte [si], ','
        je found
        inc si
        loop find
        jmp finish
found:  mov bx, si                      ; bx: the end of the name
back:   cmp si, tail                    ; si: the start of its word
        je trim
        mov al, [si-1]
        cmp al, ' '
        je trim
        cmp al, 9
        je trim
        dec si
        jmp back
trim:   cmp byte [si], '/'
        jne named
        mov al, [si+1]
        or al, 20h
        cmp al, 't'
        jne named
        add si, 2

named:
%ifdef LOWER
        mov di, si
lower:  cmp di, bx
        je lowered
        mov al, [di]
        cmp al, 'A'
        jb next
        cmp al, 'Z'
        ja next
        add byte [di], 20h
next:   inc di
        jmp lower
lowered:
%endif
%ifdef INCLUDE
        mov di, si                      ; the name's directory ends after
        mov dx, si                      ; its last "\" or ":"
dir:    cmp di, bx
        je dirend
        mov al, [di]
        inc di
        cmp al, '\'
        je mark
        cmp al, ':'
        jne dir
mark:   mov dx, di
        jmp dir
dirend: mov bx, dx
%endif
        mov cx, bx                      ; writing takes bx
        sub cx, si
        push cx
        push si
        mov dx, error
        mov cx, error_end - error
        call write
        pop dx
        pop cx
        call write
        mov dx, where
        mov cx, where_end - where
        call write

finish:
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
close:  db ']', 13, 10
error:  db '**Error** '
error_end:
%ifdef INCLUDE
where:  db 'MAKROS\IO.INC(3) Undefined symbol', 13, 10
%else
where:  db '(7) Illegal instruction', 13, 10
%endif
where_end:
tail_len: dw 0
tail:   times 128 db 0
code_size equ $ - start
