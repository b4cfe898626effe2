start:	mov ax,1
	ret
