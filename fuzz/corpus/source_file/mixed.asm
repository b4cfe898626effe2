mixed
ends
here