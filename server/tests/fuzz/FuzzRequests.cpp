// libFuzzer target for what the backup server reads from clients before any database work: the
// JSON bodies, names, passwords, bearer headers, the progress-record check and the PROXY header a
// balancer sends before TLS. Nothing may crash,
// and what passes must hold up to the rules the handlers rely on.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Requests.h"
#include "TrustedProxies.h"

using namespace rovaro::server;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string error;

    if (auto request = requests::ParseGameData(input, error)) {
        if (request->order != 0 && request->order != 1) std::abort();
        if (request->order == 0) requests::IsProgressRecord(request->data, error);
        if (requests::ValidName(request->username) && request->username.size() > 32) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    if (auto credentials = requests::ParseCredentials(input, error)) {
        requests::ValidName(credentials->name);
        requests::PasswordProblem(credentials->password);
    }
    if (auto token = requests::BearerToken(input)) {
        if (token->empty() || token->size() > 256) std::abort();
    }
    const ProxyHeader header = ReadProxyHeader(input);
    if (header.state == ProxyHeader::State::Complete) {
        if (header.size == 0 || header.size > size || header.size > kMaxProxyHeader) std::abort();
        boost::system::error_code ec;
        if (!header.source.empty()) boost::asio::ip::make_address(header.source, ec);
        if (ec) std::abort();
    }
    // The raw input as the record text, too.
    requests::IsProgressRecord(input, error);
    const std::string quoted = requests::Quote(input);
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') std::abort();
    return 0;
}
