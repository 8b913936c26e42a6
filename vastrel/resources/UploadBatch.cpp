/*
 * Counts the open deferring batches, so that uploads skip their own error check and the outermost
 * batch makes one for them all.
 */
#include "UploadBatch.h"

#include "frame/GraphicsDevice.h"
#include "frame/Log.h"

namespace Engine
{

namespace
{

// Deferring batches open now; only the outermost one checks.
int OpenDeferring = 0;

} // namespace

#ifdef __EMSCRIPTEN__
bool UploadBatch::DefersByDefault = true;
#else
bool UploadBatch::DefersByDefault = false;
#endif

UploadBatch::UploadBatch(const std::string& name, bool defers) : Name(name), Defers(defers)
{
    if (Defers)
        ++OpenDeferring;
}

UploadBatch::~UploadBatch()
{
    // A batch that does not defer stops at the first test and leaves the count alone, matching its
    // constructor.
    if (!Defers || --OpenDeferring > 0)
        return;
    const std::uint32_t error = GraphicsDevice::Current().GetError();
    if (error != 0)
        LogFailure("Texture uploading error (" + std::to_string(error) + ") in " + Name);
}

bool UploadBatch::IsDeferring()
{
    return OpenDeferring > 0;
}

} // namespace Engine
