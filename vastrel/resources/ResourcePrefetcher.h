#pragma once

#include "Catalogue.h"
#include "FontDescription.h"
#include "Image.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine
{

// Reads resource files on one worker thread, so that the reading runs while the start-up does
// other work (making the window and its OpenGL context) before the first resource is loaded:
// PNG images are decoded, font descriptions parsed.
//
// While a prefetcher exists it is the active one: Image::LoadPng and Font::Load take what it read
// instead of reading the files again. The worker never writes to the log: a file that it could
// not read, or that changed after it was read, is read again by the loader, which then reports as
// it always does, so the log and the resources are the same with or without a prefetcher.
// Textures stay on the thread that owns the OpenGL context; only the reading moves.
class ResourcePrefetcher
{
public:
    // Starts the worker on the files, largest first (the longest reading starts earliest).
    ResourcePrefetcher(const std::vector<std::string>& images, const std::vector<std::string>& fonts);
    // Stops the worker after the file it is reading, waits for it and frees whatever was not
    // taken.
    ~ResourcePrefetcher();
    ResourcePrefetcher(const ResourcePrefetcher&) = delete;
    ResourcePrefetcher& operator=(const ResourcePrefetcher&) = delete;

    // Called on the loading thread. Hand over what was read from the file (true, or a description);
    // wait first when the worker is reading it right now. Nothing is handed over (false, or null)
    // for a file not in the list, one already taken, one the worker has not started (it is then
    // left to the caller), one it could not read, and one whose size, time or identity on disk
    // changed since the worker read it.
    bool TakeImage(const std::string& path, Image& image);
    std::unique_ptr<FontDescription> TakeFontDescription(const std::string& path);
    // Called on the loading thread: keeps a catalogue read before the prefetcher was made, for the
    // loader to take instead of reading it again; null when none was kept for the path or the file
    // changed on disk since it was read.
    void KeepCatalogue(std::unique_ptr<Catalogue> catalogue);
    std::unique_ptr<Catalogue> TakeCatalogue(const std::string& path);

    // Blocks until the worker has been through its whole list, for tests and tools that need
    // every file read before they take it.
    void WaitUntilRead();

    // The prefetcher that exists, or null.
    static ResourcePrefetcher* Active();

private:
    enum class State
    {
        Waiting,
        Reading,
        Read,
        Failed,
        Gone // taken, or left to the caller
    };

    struct Entry
    {
        Entry();
        ~Entry();
        std::string Path;
        bool IsFont = false;
        long long Size = 0; // of the file when the list was made, for the worker's order
        State Stage = State::Waiting;
        std::string Identity; // device, inode, size and time of the file as it was read
        Image Decoded;
        std::unique_ptr<FontDescription> Description;
    };

    void Work();
    void ReadAll();
    // Reads the entry's file into it, silently; false when it could not be read.
    static bool Read(Entry& entry);
    // The entry of the file, once the worker is not reading it, made Gone; null when it was not
    // read (or is not in the list). Whatever a returned entry holds may be moved out.
    Entry* Claim(const std::string& path, bool isFont);

    std::vector<std::unique_ptr<Entry>> Entries; // in the worker's order
    // The kept catalogues with the identity of their files; the loading thread's alone.
    std::vector<std::pair<std::string, std::unique_ptr<Catalogue>>> Catalogues;
    std::mutex Lock;
    std::condition_variable Changed; // signalled when the worker is done with a file or its list
    bool Stopping = false;
    bool Finished = false; // the worker has been through its list
    std::thread Worker;
};

} // namespace Engine
