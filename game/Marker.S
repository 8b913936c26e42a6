// An exported empty procedure that marks the program as built on the engine library; nothing
// calls it. Its name holds CR LF pairs, which only a quoted assembler symbol can carry; the
// assembler takes the escapes in .globl and .set, not in a label, hence the alias.
    .text
    .type ZorvaneMarker, @function
ZorvaneMarker:
    ret
    .size ZorvaneMarker, . - ZorvaneMarker
    .globl "\r\n\r\n<<< Based on Zorvane >>>\r\n\r\n"
    .type "\r\n\r\n<<< Based on Zorvane >>>\r\n\r\n", @function
    .set "\r\n\r\n<<< Based on Zorvane >>>\r\n\r\n", ZorvaneMarker
    .section .note.GNU-stack,"",@progbits
