#include "ResourcePrefetcher.h"

#include "frame/FileSystem.h"
#include "frame/StartupTrace.h"
#include "frame/String.h"
#include "frame/XmlFile.h"

#include <tinyxml.h>

#include <algorithm>
#include <atomic>

namespace Engine
{

namespace
{

std::atomic<ResourcePrefetcher*> ActivePrefetcher{nullptr};

} // namespace

ResourcePrefetcher::Entry::Entry() = default;
ResourcePrefetcher::Entry::~Entry() = default;

ResourcePrefetcher::ResourcePrefetcher(const std::vector<std::string>& images,
                                       const std::vector<std::string>& fonts)
{
    const auto add = [&](const std::string& path, bool isFont)
    {
        const bool known =
            std::any_of(Entries.begin(), Entries.end(),
                        [&](const auto& entry) { return entry->Path == path && entry->IsFont == isFont; });
        if (known)
            return;
        auto entry = std::make_unique<Entry>();
        entry->Path = path;
        entry->IsFont = isFont;
        entry->Size = FileSize(path);
        Entries.push_back(std::move(entry));
    };
    for (const std::string& path : images)
        add(path, false);
    for (const std::string& path : fonts)
        add(path, true);
    std::stable_sort(Entries.begin(), Entries.end(),
                     [](const auto& a, const auto& b) { return a->Size > b->Size; });

    ResourcePrefetcher* none = nullptr;
    // A second prefetcher would hand out files the first one also holds; it stays inactive.
    ActivePrefetcher.compare_exchange_strong(none, this);
    Worker = std::thread([this] { Work(); });
}

ResourcePrefetcher::~ResourcePrefetcher()
{
    {
        std::lock_guard<std::mutex> guard(Lock);
        Stopping = true;
    }
    Worker.join();
    ResourcePrefetcher* self = this;
    ActivePrefetcher.compare_exchange_strong(self, nullptr);
}

ResourcePrefetcher* ResourcePrefetcher::Active()
{
    return ActivePrefetcher.load();
}

bool ResourcePrefetcher::Read(Entry& entry)
{
    entry.Identity = FileIdentity(entry.Path);
    if (entry.Identity.empty())
        return false;
    if (!entry.IsFont)
        return entry.Decoded.Decode(entry.Path, false);
    // The same checks, in the same order, as the loader's. Only the description is kept: the
    // document is freed before the next file is parsed.
    TiXmlDocument document;
    if (ReadXmlFile(entry.Path, document) != XmlFileResult::Parsed)
        return false;
    entry.Description = std::make_unique<FontDescription>(FontDescription::Read(document));
    return true;
}

void ResourcePrefetcher::Work()
{
    // The worker takes only the time the start-up leaves: at the lowest priority it never slows
    // the thread that makes the window, which is what the start-up waits for.
    LowerThreadPriority();
    ReadAll();
    StartupTrace::Mark("everything read", true);
    {
        std::lock_guard<std::mutex> guard(Lock);
        Finished = true;
    }
    Changed.notify_all();
}

void ResourcePrefetcher::WaitUntilRead()
{
    std::unique_lock<std::mutex> guard(Lock);
    Changed.wait(guard, [this] { return Finished; });
}

void ResourcePrefetcher::ReadAll()
{
    for (const auto& entry : Entries)
    {
        {
            std::lock_guard<std::mutex> guard(Lock);
            if (Stopping)
                return;
            if (entry->Stage != State::Waiting)
                continue;
            entry->Stage = State::Reading;
        }
        // The entry is the worker's alone while it is being read.
        const bool read = Read(*entry);
        {
            std::lock_guard<std::mutex> guard(Lock);
            entry->Stage = read ? State::Read : State::Failed;
        }
        Changed.notify_all();
    }
}

ResourcePrefetcher::Entry* ResourcePrefetcher::Claim(const std::string& path, bool isFont)
{
    std::unique_lock<std::mutex> guard(Lock);
    const auto found = std::find_if(Entries.begin(), Entries.end(),
                                    [&](const std::unique_ptr<Entry>& entry)
                                    { return entry->Path == path && entry->IsFont == isFont; });
    if (found == Entries.end())
        return nullptr;
    Entry& entry = **found;
    // The file in the worker's hands is waited for: once the loader waits, the worker has the
    // processor the loader leaves, and reading the file again would only add to the wait.
    Changed.wait(guard, [&] { return entry.Stage != State::Reading; });
    const bool read = entry.Stage == State::Read;
    entry.Stage = State::Gone;
    guard.unlock();
    // The worker read the file after it took its identity; a file written since then is read again.
    if (read && FileIdentity(path) == entry.Identity)
        return &entry;
    entry.Decoded.Free();
    entry.Description.reset();
    return nullptr;
}

bool ResourcePrefetcher::TakeImage(const std::string& path, Image& image)
{
    Entry* entry = Claim(path, false);
    if (!entry)
        return false;
    image.TakeFrom(entry->Decoded);
    return true;
}

std::unique_ptr<FontDescription> ResourcePrefetcher::TakeFontDescription(const std::string& path)
{
    Entry* entry = Claim(path, true);
    return entry ? std::move(entry->Description) : nullptr;
}

void ResourcePrefetcher::KeepCatalogue(std::unique_ptr<Catalogue> catalogue)
{
    std::string identity = FileIdentity(catalogue->GetPath());
    Catalogues.emplace_back(std::move(identity), std::move(catalogue));
}

std::unique_ptr<Catalogue> ResourcePrefetcher::TakeCatalogue(const std::string& path)
{
    const auto found = std::find_if(Catalogues.begin(), Catalogues.end(),
                                    [&](const auto& kept) { return kept.second->GetPath() == path; });
    if (found == Catalogues.end())
        return nullptr;
    std::unique_ptr<Catalogue> catalogue;
    if (FileIdentity(path) == found->first)
        catalogue = std::move(found->second);
    Catalogues.erase(found);
    return catalogue;
}

} // namespace Engine
