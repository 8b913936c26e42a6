#pragma once

#include <string>

namespace Engine
{

// A run of texture uploads (a catalogue's pictures, its fonts, a change of density) whose device
// error may be asked once, when the outermost open batch closes, instead of after each upload. In
// the page every such question is a round trip that waits until the browser's graphics process has
// done everything asked of it, each upload's copy included; on the desktop it costs nothing, and by
// default a batch there leaves each upload to check itself. An error found at the close is
// reported naming the batch.
class UploadBatch
{
public:
    // Whether a batch defers the checks unless told otherwise: in the page only (tests set it to
    // check what the page's loaders do).
    static bool DefersByDefault;

    // Name: what the batch uploads, as the report names it ("the pictures of 'Textures.xml'").
    explicit UploadBatch(const std::string& name, bool defers = DefersByDefault);
    ~UploadBatch();
    UploadBatch(const UploadBatch&) = delete;
    UploadBatch& operator=(const UploadBatch&) = delete;

    // Whether an upload made now leaves its check to an open batch.
    static bool IsDeferring();

private:
    std::string Name;
    bool Defers;
};

} // namespace Engine
