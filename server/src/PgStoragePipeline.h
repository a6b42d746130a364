#pragma once
// PostgreSQL's short statements of a request (its session, a fetch's backup) without a thread
// waiting on each round trip and without leaving the I/O thread: each event loop that asks gets a
// connection of its own in libpq's pipeline mode, driven by that loop. The statements asked for
// while the loop handles one round of events go out in one write; results come back in the order
// sent and each goes to its statement's callback, on the same loop. Each statement is followed by
// its own sync, so it runs as its own transaction and an error in one leaves the others alone. A
// connection that breaks is opened again and the statements it left unanswered are sent once more
// (they only read or set a value, so running one twice changes nothing); a second break answers
// them with the error.

#include <boost/asio/any_io_executor.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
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
    // What each connection is named to the database.
    static constexpr const char* kApplicationName = "rovaro-server lookups";

    PgPipeline(std::string url, std::vector<Statement> statements);
    // Call End first where the event loops go away before the pipeline.
    ~PgPipeline();
    PgPipeline(const PgPipeline&) = delete;
    PgPipeline& operator=(const PgPipeline&) = delete;

    // Runs statement number `statement` with `params` (text) on the connection of `where`'s event
    // loop (opened on first use); `done` is called once, on that loop, and must not wait.
    void Run(const boost::asio::any_io_executor& where, std::size_t statement,
             std::vector<std::string> params, Done done);

    // Closes every connection, dropping what they hold unanswered: for when the event loops have
    // stopped for good and are about to go.
    void End();

  private:
    struct Job;
    class Lane;
    std::string _url;
    std::vector<Statement> _statements;
    std::mutex _mutex;
    std::unordered_map<const void*, std::unique_ptr<Lane>> _lanes;  // by event loop
    bool _ended = false;
};

}  // namespace rovaro::server
