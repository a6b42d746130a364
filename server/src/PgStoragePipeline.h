#pragma once
// PostgreSQL's short statements of a request (its session, a fetch's backup) without a thread
// waiting on each round trip: a few connections in libpq's pipeline mode, each driven by a thread
// of its own that sends every statement waiting for it in one write and hands each result, in
// the order sent, to its statement's callback. Each statement is followed by its own sync, so it
// runs as its own transaction and an error in one leaves the others alone. A connection that
// breaks is opened again and the statements it left unanswered are sent once more (they only read
// or set a value, so running one twice changes nothing); a second break answers them with the error.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct pg_result;

namespace rovaro::server {

class PgPipeline {
  public:
    struct Statement {
        std::string name;
        std::string sql;  // with $1, $2 ...
    };
    // The statement's result while the callback runs, or nothing with the error's text (the
    // connection lost or the database's own error).
    using Done = std::function<void(const pg_result* result, const std::string& error)>;

    // Each lane opens its connection on first use, named `kApplicationName` to the database.
    static constexpr const char* kApplicationName = "rovaro-server lookups";
    PgPipeline(std::string url, std::vector<Statement> statements, int lanes);
    // Answers what was submitted before it returns.
    ~PgPipeline();
    PgPipeline(const PgPipeline&) = delete;
    PgPipeline& operator=(const PgPipeline&) = delete;

    // Runs statement number `statement` with `params` (text); `done` is called once, on one of
    // the pipeline's threads, and must not wait.
    void Run(std::size_t statement, std::vector<std::string> params, Done done);

  private:
    struct Job;
    class Lane;
    std::string _url;
    std::vector<Statement> _statements;
    std::vector<std::unique_ptr<Lane>> _lanes;
    std::atomic<std::size_t> _next{0};
};

}  // namespace rovaro::server
