#include "StaticFiles.h"

#include <spdlog/spdlog.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

namespace rovaro::server {

namespace fs = std::filesystem;
namespace beast = boost::beast;

namespace {

// Past this the compressed copies are dropped and made again as asked for.
constexpr std::size_t kMaxPacked = 256u << 20;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

std::optional<std::string> Gzip(const std::string& data) {
    z_stream z{};
    // 15 + 16: a gzip header instead of zlib's.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

bool AcceptsGzip(const HttpRequest& request) {
    const auto it = request.find(http::field::accept_encoding);
    if (it == request.end()) return false;
    std::string value(it->value());
    for (auto& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto at = value.find("gzip");
    if (at == std::string::npos) return false;
    // "gzip;q=0" refuses it.
    const auto rest = value.substr(at + 4, value.find(',', at) - at - 4);
    return rest.find("q=0") == std::string::npos || rest.find("q=0.") != std::string::npos;
}

bool Compressible(std::string_view type) {
    return type.starts_with("text/") || type == "application/javascript" || type == "application/json" ||
           type == "application/wasm" || type == "application/octet-stream" || type == "image/svg+xml";
}

// "page.0123456789abcdef.js": the web build names a file by its content's hash, so a name once
// served never changes its bytes.
bool NamedByContent(const fs::path& file) {
    const std::string stem = file.stem().string();
    const auto dot = stem.rfind('.');
    if (dot == std::string::npos || stem.size() - dot - 1 != 16) return false;
    for (std::size_t i = dot + 1; i < stem.size(); ++i) {
        if (HexValue(stem[i]) < 0) return false;
    }
    return true;
}

HttpResponse Plain(const HttpRequest& request, http::status status) {
    HttpResponse response{status, request.version()};
    response.set(http::field::server, "rovaro-server");
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    response.keep_alive(request.keep_alive());
    if (request.method() != http::verb::head) response.body() = std::string(obsolete_reason(status)) + "\n";
    response.prepare_payload();
    return response;
}

}  // namespace

StaticFiles::StaticFiles(const std::string& root) {
    std::error_code ec;
    _root = fs::canonical(root, ec);
    if (ec || !fs::is_directory(_root)) throw std::runtime_error("--web-root " + root + " is not a folder");
}

bool StaticFiles::Inside(const fs::path& real) const {
    auto r = _root.begin();
    auto p = real.begin();
    for (; r != _root.end(); ++r, ++p) {
        if (p == real.end() || *p != *r) return false;
    }
    return true;
}

std::optional<fs::path> StaticFiles::Resolve(std::string_view path) const {
    if (path.empty() || path.front() != '/') return std::nullopt;
    const auto decoded = PercentDecode(path);
    if (!decoded || decoded->find('\0') != std::string::npos) return std::nullopt;
    fs::path relative;
    std::size_t start = 1;
    while (start <= decoded->size()) {
        auto end = decoded->find('/', start);
        if (end == std::string::npos) end = decoded->size();
        const std::string_view segment = std::string_view(*decoded).substr(start, end - start);
        if (segment == "." || segment == "..") return std::nullopt;
        if (!segment.empty()) relative /= std::string(segment);
        start = end + 1;
    }
    std::error_code ec;
    fs::path real = fs::canonical(_root / relative, ec);
    if (ec || !Inside(real)) return std::nullopt;
    if (fs::is_directory(real, ec)) {
        real = fs::canonical(real / "index.html", ec);
        if (ec || !Inside(real)) return std::nullopt;
    }
    if (!fs::is_regular_file(real, ec)) return std::nullopt;
    return real;
}

std::string_view StaticFiles::ContentType(const fs::path& file) {
    static const std::map<std::string, std::string_view, std::less<>> types{
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
        {".json", "application/json"}, {".wasm", "application/wasm"}, {".data", "application/octet-stream"},
        {".txt", "text/plain; charset=utf-8"}, {".svg", "image/svg+xml"}, {".png", "image/png"},
        {".jpg", "image/jpeg"}, {".ico", "image/x-icon"}, {".woff", "font/woff"}, {".woff2", "font/woff2"},
        {".ttf", "font/ttf"}, {".otf", "font/otf"}, {".webm", "video/webm"}, {".mp4", "video/mp4"},
        {".ogg", "audio/ogg"}, {".webmanifest", "application/manifest+json"}};
    std::string ext = file.extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto it = types.find(ext);
    return it == types.end() ? std::string_view("application/octet-stream") : it->second;
}

AnyResponse StaticFiles::Answer(const HttpRequest& request, std::string_view path) {
    const auto file = Resolve(path);
    if (!file) return Plain(request, http::status::not_found);
    std::error_code ec;
    const auto size = fs::file_size(*file, ec);
    const auto time = fs::last_write_time(*file, ec);
    if (ec) return Plain(request, http::status::not_found);
    const std::string_view type = ContentType(*file);
    const std::string etag = "\"" + std::to_string(size) + "-" +
                             std::to_string(time.time_since_epoch().count()) + "\"";

    HttpResponse response{http::status::ok, request.version()};
    response.set(http::field::server, "rovaro-server");
    response.set(http::field::content_type, type);
    // Content-named files are kept for a year without asking again; the page, its service worker
    // and its manifest keep their names across builds: asked again each time, 304 when unchanged.
    response.set(http::field::cache_control,
                 NamedByContent(*file) ? "public, max-age=31536000, immutable" : "no-cache");
    response.set(http::field::etag, etag);
    response.set(http::field::vary, "Accept-Encoding");
    response.keep_alive(request.keep_alive());
    const auto match = request.find(http::field::if_none_match);
    if (match != request.end() && match->value() == etag) {
        response.result(http::status::not_modified);
        return response;
    }

    // Sent from the file itself as the client reads, or from the one compressed copy all share.
    auto fromFile = [&](const fs::path& source) -> AnyResponse {
        http::file_body::value_type opened;
        beast::error_code failed;
        opened.open(source.c_str(), beast::file_mode::scan, failed);
        if (failed) {
            spdlog::warn("web root: cannot read {}: {}", source.string(), failed.message());
            return Plain(request, http::status::not_found);
        }
        FileResponse out{std::move(response.base())};
        out.body() = std::move(opened);
        out.prepare_payload();
        return out;
    };
    if (AcceptsGzip(request)) {
        fs::path sibling = *file;
        sibling += ".gz";
        const fs::path real = fs::canonical(sibling, ec);
        if (!ec && Inside(real) && fs::is_regular_file(real, ec) && fs::last_write_time(real, ec) >= time) {
            response.set(http::field::content_encoding, "gzip");
            return fromFile(real);
        }
        if (Compressible(type) && size > 256) {
            if (auto packed = Compressed(*file, size, time)) {
                response.set(http::field::content_encoding, "gzip");
                SharedResponse out{std::move(response.base())};
                out.body() = std::move(packed);
                out.prepare_payload();
                return out;
            }
        }
    }
    return fromFile(*file);
}

std::shared_ptr<const std::string> StaticFiles::Compressed(const fs::path& file, std::uintmax_t size,
                                                        fs::file_time_type time) {
    {
        std::lock_guard lock(_mutex);
        auto it = _packed.find(file);
        if (it != _packed.end() && it->second.size == size && it->second.time == time) return it->second.gzip;
    }
    const auto raw = ReadFile(file);
    if (!raw) return nullptr;
    auto gzip = Gzip(*raw);
    if (!gzip) return nullptr;
    auto shared = std::make_shared<const std::string>(std::move(*gzip));
    std::lock_guard lock(_mutex);
    if (_packedBytes + shared->size() > kMaxPacked) {
        _packed.clear();
        _packedBytes = 0;
    }
    auto& slot = _packed[file];
    if (slot.gzip) _packedBytes -= slot.gzip->size();
    _packedBytes += shared->size();
    slot = {size, time, shared};
    return shared;
}

void StaticFiles::AddRoutes(Router& router) {
    router.SetFallback({http::verb::get, "", "web files",
                        [this](std::shared_ptr<const Request> request, Reply reply) {
                            reply(Answer(request->http, request->path));
                        },
                        true});
}

}  // namespace rovaro::server
