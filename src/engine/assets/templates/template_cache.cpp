/*
 * Keeps decoded templates by name and drops those unused the longest once their sizes add up to
 * too much. A list holds the entries in order of use, and a map leads from a name to its place in
 * the list. List, map and byte total must change together, which Forget sees to when a single
 * entry goes. Find moves a hit to the front; Keep inserts there and trims from the back.
 */
#include "engine/assets/templates/template_cache.h"

#include <list>
#include <map>

#include "engine/core/app_static.h"

namespace Engine {
namespace {

struct Entry {
    std::string Name;
    std::string Bytes;
    std::shared_ptr<const TemplateCache::Decoded> Decoded;
    // Measured once, in Keep, so that Forget takes off exactly what was added.
    std::size_t Size = 0;
};

struct Cache {
    /// The entry used last comes first.
    std::list<Entry> Entries;
    // List iterators stay valid while other entries come and go and when their own is spliced, so
    // a change of order needs no update here.
    std::map<std::string, std::list<Entry>::iterator, std::less<>> ByName;
    std::size_t UsedBytes = 0;
};

AppStatic<Cache> s_cache;
AppStatic<int> s_readCount{0};

// An estimate: spare room in the Attributes and Children vectors is not counted.
std::size_t SizeOf(const TemplateNode& node) {
    std::size_t size = sizeof(TemplateNode) + node.Tag.capacity() + node.Text.capacity() +
                       node.Where.capacity() + node.WrittenTag.capacity() +
                       node.PieceUses.capacity() * sizeof(int);
    for (const TemplateAttribute& attribute : node.Attributes) {
        size += sizeof(TemplateAttribute) + attribute.Name.capacity() + attribute.Value.capacity() +
                attribute.Where.capacity();
    }
    for (const TemplateNode& child : node.Children) {
        size += SizeOf(child);
    }
    return size;
}

std::size_t SizeOf(const Entry& entry) {
    std::size_t size =
        sizeof(Entry) + entry.Name.capacity() + entry.Bytes.capacity() + SizeOf(entry.Decoded->Root);
    for (const std::string& name : entry.Decoded->UsedNames) {
        size += sizeof(std::string) + name.capacity();
    }
    for (const std::vector<Type>& classes : entry.Decoded->Classes) {
        size += sizeof(classes) + classes.capacity() * sizeof(Type);
    }
    return size;
}

// The list's erase comes last because the size and the name are read from the entry. The iterator
// is passed by value, since erasing from the map destroys the one stored there.
void Forget(Cache& cache, std::list<Entry>::iterator entry) {
    cache.UsedBytes -= entry->Size;
    cache.ByName.erase(entry->Name);
    cache.Entries.erase(entry);
}

}  // namespace

std::shared_ptr<const TemplateCache::Decoded> TemplateCache::Find(std::string_view name,
                                                                  std::string_view bytes) {
    Cache& cache = *s_cache;
    const auto found = cache.ByName.find(name);
    if (found == cache.ByName.end()) {
        return nullptr;
    }
    if (found->second->Bytes != bytes) {
        Forget(cache, found->second);
        return nullptr;
    }
    cache.Entries.splice(cache.Entries.begin(), cache.Entries, found->second);
    // The caller shares ownership, so the tree lives on even if its entry is dropped meanwhile.
    return found->second->Decoded;
}

void TemplateCache::Keep(std::string_view name, std::string_view bytes, Decoded decoded) {
    Cache& cache = *s_cache;
    // The old entry must go first: emplace leaves an existing name as it is, so the map would go
    // on pointing at the old one.
    if (const auto old = cache.ByName.find(name); old != cache.ByName.end()) {
        Forget(cache, old->second);
    }
    Entry& entry =
        cache.Entries.emplace_front(Entry{.Name = std::string(name),
                                          .Bytes = std::string(bytes),
                                          .Decoded = std::make_shared<Decoded>(std::move(decoded))});
    entry.Size = SizeOf(entry);
    cache.ByName.emplace(entry.Name, cache.Entries.begin());
    cache.UsedBytes += entry.Size;
    // The entry just kept stays, however large: it is about to be used.
    while (cache.UsedBytes > MAX_BYTES && cache.Entries.size() > 1) {
        Forget(cache, std::prev(cache.Entries.end()));
    }
}

void TemplateCache::Clear() {
    *s_cache = {};
}

std::size_t TemplateCache::UsedBytes() {
    return s_cache->UsedBytes;
}

int TemplateCache::ReadCount() {
    return *s_readCount;
}

void TemplateCache::NoteRead() {
    ++*s_readCount;
}

}  // namespace Engine
