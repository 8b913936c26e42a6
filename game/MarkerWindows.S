// An empty procedure that marks the program as built on the engine library; nothing calls it.
// Its name holds CR LF pairs, which only a quoted assembler symbol can carry; the assembler takes
// the escapes in .globl and .set, not in a label, hence the alias. The module definition
// game.def, written at configure time, exports it under the same name.
    .text
ZorvaneMarker:
    ret
    .globl "\r\n\r\n<<< Based on Zorvane >>>\r\n\r\n"
    .set "\r\n\r\n<<< Based on Zorvane >>>\r\n\r\n", ZorvaneMarker
