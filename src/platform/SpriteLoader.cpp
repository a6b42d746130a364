#include "platform/SpriteLoader.h"

#include <pugixml.hpp>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>
#include <vector>
#include <unistd.h>

#include "platform/Debug.h"
#include "platform/MemoryUse.h"
#include "platform/Texture2D.h"
#include "platform/Resources.h"


// What a drawing needs to be rasterised later, or a picture file to be read again.
struct PendingRaster {
    std::string text;  // the drawing; empty for a picture file
    std::string file;
    int askedWidth = 0, askedHeight = 0;
};

namespace {

using Key = std::tuple<std::string, int, int>;

std::filesystem::path& DiskFolder() {
    static std::filesystem::path folder;
    return folder;
}

uint64_t Fnv1a(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// A cached raster: this header, then width*height RGBA pixels. The magic names the rasteriser's
// version, so an update of it does not show old pixels.
struct DiskHeader {
    char magic[8];
    uint32_t width, height;
    uint64_t contentHash;
};

void DiskMagic(char out[8]) {
    SDL_version v;
    SDL_IMAGE_VERSION(&v);
    std::memcpy(out, "RVPX", 4);
    out[4] = static_cast<char>(v.major);
    out[5] = static_cast<char>(v.minor);
    out[6] = static_cast<char>(v.patch);
    out[7] = 1;
}

std::filesystem::path DiskEntry(uint64_t hash, int w, int h) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(hash), w, h);
    return DiskFolder() / name;
}

// A picture file's pixels, null (with a log line) when it cannot be read. Read whole first:
// SDL_image's file path leaks its stream when a PNG is damaged.
SDL_Surface* ReadPicture(const std::filesystem::path& file) {
    auto bytes = Resources::ReadFile(file);
    SDL_Surface* surface = nullptr;
    if (bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        surface = IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!surface) Debug::LogError("cannot read the picture " + file.string() + ": " + IMG_GetError());
    return surface;
}

// The cached pixels, or null when there are none or the entry is damaged (then it is rebuilt).
SDL_Surface* ReadDisk(uint64_t hash, int w, int h) {
    if (DiskFolder().empty()) return nullptr;
    if (w > Texture2D::kMaxOutsideSide || h > Texture2D::kMaxOutsideSide) {
        Debug::LogWarning("picture cache: a " + std::to_string(w) + " x " + std::to_string(h) +
                          " entry is more than " + std::to_string(Texture2D::kMaxOutsideSide) +
                          " a side; the picture is drawn without the cache");
        return nullptr;
    }
    const auto file = DiskEntry(hash, w, h);
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    auto damaged = [&file] {
        Debug::LogWarning("picture cache: " + file.string() + " is damaged; the picture is drawn again");
        return nullptr;
    };
    DiskHeader head{};
    char magic[8];
    DiskMagic(magic);
    if (!in.read(reinterpret_cast<char*>(&head), sizeof head) || std::memcmp(head.magic, magic, 8) != 0 ||
        head.width != static_cast<uint32_t>(w) || head.height != static_cast<uint32_t>(h) || head.contentHash != hash)
        return damaged();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    bool ok = true;
    for (int y = 0; y < h && ok; ++y)
        ok = static_cast<bool>(in.read(static_cast<char*>(s->pixels) + static_cast<size_t>(y) * s->pitch, w * 4));
    // Exactly the pixels and nothing more: a cut-off or overlong file is not trusted.
    if (ok && in.peek() != std::char_traits<char>::eof()) ok = false;
    if (!ok) {
        SDL_FreeSurface(s);
        return damaged();
    }
    return s;
}

// Written to a file of its own and renamed into place, so a reader never sees half an entry.
void WriteDisk(uint64_t hash, SDL_Surface* s) {
    if (DiskFolder().empty() || !s || s->format->format != SDL_PIXELFORMAT_RGBA32) return;
    std::error_code ec;
    std::filesystem::create_directories(DiskFolder(), ec);
    auto entry = DiskEntry(hash, s->w, s->h);
    auto temp = entry;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        DiskHeader head{};
        DiskMagic(head.magic);
        head.width = static_cast<uint32_t>(s->w);
        head.height = static_cast<uint32_t>(s->h);
        head.contentHash = hash;
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        for (int y = 0; y < s->h; ++y)
            out.write(static_cast<const char*>(s->pixels) + static_cast<size_t>(y) * s->pitch, s->w * 4);
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, entry, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

// A length attribute in pixels ("120", "120px"); 0 for anything else (units, percentages).
float PixelLength(const char* text) {
    if (!text || !*text) return 0;
    char* end = nullptr;
    float v = std::strtof(text, &end);
    if (end == text || !(v > 0)) return 0;
    while (*end == ' ') ++end;
    if (*end && std::strcmp(end, "px") != 0) return 0;
    return v;
}

// The drawing's size in pixels as the rasteriser sees it (width and height, else the viewBox's);
// false when it cannot be told without rasterising.
bool DrawingSize(const pugi::xml_node& svg, float& w, float& h) {
    w = PixelLength(svg.attribute("width").value());
    h = PixelLength(svg.attribute("height").value());
    // The rasteriser allocates the drawing's own size: a side past this is no art of ours.
    constexpr float kMaxSide = 16384;
    if (w > kMaxSide || h > kMaxSide) return false;
    if (w > 0 && h > 0) return true;
    if (svg.attribute("width") || svg.attribute("height")) return false;
    std::istringstream vb(svg.attribute("viewBox").value());
    float x = 0, y = 0;
    if (!(vb >> x >> y >> w >> h)) return false;
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

// The raster size for the asked size, rounded as the rasteriser rounds.
void RasterSize(float w, float h, int askedW, int askedH, int& outW, int& outH) {
    float sx = 1, sy = 1;
    if (askedW > 0 && askedH > 0) {
        // Both sides asked: the drawing fits inside, keeping its aspect.
        sx = static_cast<float>(askedW) / w;
        sy = static_cast<float>(askedH) / h;
        sx = sy = std::min(sx, sy);
    } else if (askedW > 0) {
        sx = sy = static_cast<float>(askedW) / w;
    } else if (askedH > 0) {
        sx = sy = static_cast<float>(askedH) / h;
    }
    // A drawing's size comes from its file: keep the raster within what can be drawn at all.
    auto side = [](float length) {
        constexpr float kMaxSide = 16384;
        return length >= 1 && length <= kMaxSide ? static_cast<int>(length) : length > kMaxSide ? 16384 : 1;
    };
    outW = side(std::ceil(w * sx));
    outH = side(std::ceil(h * sy));
}

std::map<Key, SpritePtr>& Cache() {
    static std::map<Key, SpritePtr> cache;
    return cache;
}

SpritePtr Empty(std::string_view path) {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    return s;
}

// The value of attribute `name` in the text, or "".
std::string Attribute(const std::string& svg, const std::string& name) {
    size_t at = svg.find(name + "=\"");
    if (at == std::string::npos) return {};
    size_t from = at + name.size() + 2, to = svg.find('"', from);
    return to == std::string::npos ? std::string() : svg.substr(from, to - from);
}

// data-slice="l b r t" in the drawing's units, scaled by the drawing's width to raster pixels.
Vector4 SliceBorder(const std::string& svg, int rasterWidth) {
    std::string slice = Attribute(svg, "data-slice");
    if (slice.empty()) return {0, 0, 0, 0};
    std::istringstream in(slice);
    Vector4 b{0, 0, 0, 0};
    in >> b.x >> b.y >> b.z >> b.w;
    float units = 0;
    std::istringstream vb(Attribute(svg, "viewBox"));
    float x = 0, y = 0;
    vb >> x >> y >> units;
    if (units > 0 && rasterWidth > 0) b *= static_cast<float>(rasterWidth) / units;
    return b;
}

}  // namespace

namespace {

// Art of ours never needs a coordinate this large; past it the rasteriser's work grows with the
// number (edges, stroke joins) rather than with the picture.
constexpr double kMaxCoordinate = 1e6;

bool NumbersInRange(const char* value) {
    for (const char* c = value; *c;) {
        if (*c == '#') {  // a colour, not a number
            ++c;
            while (std::isxdigit(static_cast<unsigned char>(*c))) ++c;
        } else if (std::isdigit(static_cast<unsigned char>(*c)) ||
            (*c == '.' && std::isdigit(static_cast<unsigned char>(c[1])))) {
            char* end = nullptr;
            const double v = std::strtod(c, &end);
            if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate) return false;
            c = end > c ? end : c + 1;
        } else {
            ++c;
        }
    }
    return true;
}

std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));  // nine digits give the float back
    return buffer;
}

// The drawing as the rasteriser is to read it, or nothing when it is not one we can size. That
// parser finds tags by their angle brackets without minding quotes and takes the size from any
// <svg> at any depth, so one file could say one size to pugixml and another to it (a '>' in a
// value hides the root's size, a second <svg> replaces it). It gets pugixml's reading written
// out again instead: elements and attributes only, the root's size first as plain numbers.
// Also tells the drawing's size.
std::optional<std::string> RasterText(const std::string& text, float& w, float& h) {
    w = h = 0;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
    pugi::xml_node svg;
    for (pugi::xml_node top : doc.children()) {
        if (top.type() != pugi::node_element) continue;
        if (svg || std::strcmp(top.name(), "svg") != 0) return std::nullopt;
        svg = top;
    }
    if (!svg) return std::nullopt;
    // The rasteriser takes the last of a repeated attribute, this check the first: refuse both.
    int width = 0, height = 0, viewBox = 0;
    for (auto attribute : svg.attributes()) {
        const std::string_view name = attribute.name();
        width += name == "width";
        height += name == "height";
        viewBox += name == "viewBox";
    }
    if (width > 1 || height > 1 || viewBox > 1) return std::nullopt;
    // SDL_image also leaks when the rasteriser finds no size (a broken viewBox, one side only):
    // only a drawing whose size can be told here is handed on.
    if (!DrawingSize(svg, w, h)) {
        w = h = 0;
        return std::nullopt;
    }

    pugi::xml_document out;
    pugi::xml_node root = out.append_child("svg");
    root.append_attribute("width").set_value(Number(w).c_str());
    root.append_attribute("height").set_value(Number(h).c_str());
    {
        std::istringstream vb(svg.attribute("viewBox").value());
        float box[4] = {0, 0, 0, 0};
        if (vb >> box[0] >> box[1] >> box[2] >> box[3] && box[2] > 0 && box[3] > 0 &&
            std::all_of(std::begin(box), std::end(box),
                        [](float v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate; })) {
            root.append_attribute("viewBox").set_value(
                (Number(box[0]) + " " + Number(box[1]) + " " + Number(box[2]) + " " + Number(box[3])).c_str());
        }
    }
    auto copyAttributes = [](pugi::xml_node from, pugi::xml_node to, bool isRoot) {
        for (auto attribute : from.attributes()) {
            const std::string_view name = attribute.name();
            if (isRoot && (name == "width" || name == "height" || name == "viewBox")) continue;
            if (!NumbersInRange(attribute.value())) return false;
            to.append_attribute(attribute.name()).set_value(attribute.value());
        }
        return true;
    };
    if (!copyAttributes(svg, root, true)) return std::nullopt;
    // Depth first without recursion: a file can nest deeper than a stack.
    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> pending{{svg.first_child(), root}};
    while (!pending.empty()) {
        auto [from, parent] = pending.back();
        pending.pop_back();
        if (!from) continue;
        pending.emplace_back(from.next_sibling(), parent);
        if (from.type() != pugi::node_element) continue;
        if (std::strcmp(from.name(), "svg") == 0) return std::nullopt;
        pugi::xml_node to = parent.append_child(from.name());
        if (!copyAttributes(from, to, false)) return std::nullopt;
        pending.emplace_back(from.first_child(), to);
    }
    std::ostringstream written;
    out.save(written, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return written.str();
}

}  // namespace

SpritePtr SpriteLoader::FromSurface(SDL_Surface* surface, std::string_view name) {
    if (!surface) return Empty(name);
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != surface) SDL_FreeSurface(surface);
    if (!rgba) return Empty(name);
    auto s = std::make_shared<Sprite>();
    s->path = name;
    s->width = rgba->w;
    s->height = rgba->h;
    MemoryUse::Add(MemoryUse::Part::SpritePixels, static_cast<int64_t>(rgba->pitch) * rgba->h);
    s->surface = std::shared_ptr<SDL_Surface>(rgba, [](SDL_Surface* gone) {
        MemoryUse::Add(MemoryUse::Part::SpritePixels, -static_cast<int64_t>(gone->pitch) * gone->h);
        SDL_FreeSurface(gone);
    });
    return s;
}

SpritePtr SpriteLoader::Load(std::string_view path, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    Key key{std::string(path), width, height};
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    SpritePtr sprite;
    auto file = Resources::FindFile(path, {".svg", ".png", ""});
    if (!file) {
        Debug::LogError("sprite not found: " + std::string(path));
        sprite = Empty(path);
    } else if (file->extension() == ".svg") {
        auto bytes = Resources::ReadFile(*file);
        float w = 0, h = 0;
        std::optional<std::string> text;
        if (bytes) text = RasterText(*bytes, w, h);
        if (!text) {
            if (bytes) Debug::LogError("cannot read the picture " + file->string() + ": not a well-formed SVG with a size");
            sprite = Empty(path);
        } else {
            sprite = std::make_shared<Sprite>();
            sprite->path = path;
            auto pending = std::make_shared<PendingRaster>();
            pending->text = std::move(*text);
            pending->file = file->string();
            pending->askedWidth = width;
            pending->askedHeight = height;
            sprite->pending = std::move(pending);
            RasterSize(w, h, width, height, sprite->width, sprite->height);
            sprite->border = SliceBorder(sprite->pending->text, sprite->width);
        }
        sprite->vector = true;
    } else {
        sprite = FromSurface(ReadPicture(*file), path);
        if (!sprite->empty()) {
            sprite->source = std::make_shared<PendingRaster>();
            sprite->source->file = file->string();
        }
    }
    cache[key] = sprite;
    return sprite;
}

bool Sprite::DropPixels() {
    if (!surface || !source) return false;
    surface.reset();
    pending = source;
    return true;
}

SDL_Surface* Sprite::Pixels() {
    if (surface || !pending) return surface.get();
    auto job = std::move(pending);
    pending.reset();
    source = job;
    if (job->text.empty()) {
        auto read = SpriteLoader::FromSurface(ReadPicture(job->file), path);
        if (read->surface && (read->width != width || read->height != height)) {
            Debug::LogError("the picture " + job->file + " changed its size since it was first read");
            read->surface.reset();
        }
        if (!read->surface) width = height = 0;
        surface = std::move(read->surface);
        return surface.get();
    }
    // The drawing's bytes and the size asked for.
    const std::string asked = ":" + std::to_string(job->askedWidth) + "x" + std::to_string(job->askedHeight);
    const uint64_t hash = Fnv1a(job->text) ^ (Fnv1a(asked) * 31);
    SDL_Surface* raster = width > 0 && height > 0 ? ReadDisk(hash, width, height) : nullptr;
    bool fromDisk = raster != nullptr;
    if (!raster) {
        SDL_RWops* rw = SDL_RWFromConstMem(job->text.data(), static_cast<int>(job->text.size()));
        raster = IMG_LoadSizedSVG_RW(rw, job->askedWidth, job->askedHeight);
        SDL_RWclose(rw);
        if (!raster) {
            Debug::LogError("cannot read the picture " + job->file + ": " + IMG_GetError());
            width = height = 0;
            border = {0, 0, 0, 0};
            return nullptr;
        }
    }
    auto made = SpriteLoader::FromSurface(raster, path);
    if (!made->surface) return nullptr;
    if (!fromDisk) WriteDisk(hash, made->surface.get());
    if (made->width != width || made->height != height) {
        width = made->width;
        height = made->height;
        border = SliceBorder(job->text, width);
    }
    surface = std::move(made->surface);
    return surface.get();
}

void SpriteLoader::ClearCache() {
    Cache().clear();
}

void SpriteLoader::ReleaseUnused() {
    std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

void SpriteLoader::SetDiskCacheFolder(std::filesystem::path folder) { DiskFolder() = std::move(folder); }
