/*
 * Runs prepared statements for callers on event loops without blocking a thread, over libpq's
 * pipeline mode. Run picks the lane of the caller's loop, creating it on first use, and hands it a
 * job on that loop. The lane connects when it first has work, sends queued jobs without waiting
 * for earlier answers, and matches the answers to the jobs by order alone. A lost connection is
 * replaced and its unanswered jobs are sent once more, while a connection that cannot be opened
 * fails what is queued.
 */
#include "PgStoragePipeline.h"

#include <libpq-fe.h>
#include <spdlog/spdlog.h>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/execution/context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/query.hpp>

#include <deque>
#include <optional>

namespace rovaro::server {

namespace asio = boost::asio;

namespace {

// A null text gives an empty message. Trailing newlines and spaces go, so "timeout expired\n"
// becomes "timeout expired" and can sit inside a longer line.
std::string Message(const char* text) {
    std::string message = text ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

}  // namespace

// Moves from _incoming to _sent and, after a lost connection, back again. It owns `result`, which
// has to be freed with PQclear before the job is discarded. A preparing job has no `done`.
struct PgPipeline::Job {
    std::size_t statement = 0;
    std::vector<std::string> params;
    Done done;
    bool resent = false;
    bool prepare = false;        // the connection's own: prepares `statement`
    PGresult* result = nullptr;  // the statement's answer, held until its sync comes
};

// One event loop's connection. Everything here runs on that loop.
class PgPipeline::Lane {
  public:
    Lane(const PgPipeline& pipeline, asio::any_io_executor executor)
        : _pipeline(pipeline), _executor(std::move(executor)) {}

    // Jobs still queued or unanswered are discarded without a call to their `done`. PQclear
    // accepts the null of a job that has no result yet.
    ~Lane() {
        Drop();
        for (Job& job : _sent) PQclear(job.result);
    }

    // Only queues the job, so an answer's handler may submit more while the lane is in the middle
    // of its own work. Three jobs submitted in one turn of the loop lead to a single Pump, which
    // sends them together.
    void Submit(Job job) {
        _incoming.push_back(std::move(job));
        if (_scheduled) return;
        // Sent once the loop has handled what it is busy with, which may ask for more.
        _scheduled = true;
        asio::post(_executor, [this] {
            _scheduled = false;
            Pump();
        });
    }

  private:
    enum class State { Closed, Connecting, Open };
    const PgPipeline& _pipeline;
    asio::any_io_executor _executor;
    State _state = State::Closed;
    PGconn* _conn = nullptr;
    std::optional<asio::posix::stream_descriptor> _socket;  // libpq's socket; libpq closes it
    std::uint64_t _generation = 0;                          // of the connection: waits of older ones are void
    bool _scheduled = false, _reading = false, _writing = false;
    std::deque<Job> _incoming;  // to send, in order
    std::deque<Job> _sent;      // unanswered, in the order sent

    // Starts whatever the state allows. While the connection is being opened the jobs simply stay
    // in _incoming, and Opened pumps again.
    void Pump() {
        if (_state == State::Closed && !_incoming.empty()) return Connect();
        if (_state != State::Open) return;
        Send();
        // Send may have found the connection broken and dropped it, so there may be nothing left
        // to flush.
        if (_state != State::Open) return;
        Flush();
        Read();
    }

    // libpq may change its socket while connecting, for instance when it tries a host's next
    // address, so this runs before each wait of the handshake. The descriptor is released rather
    // than closed because the socket belongs to libpq.
    void Watch() {
        const int fd = PQsocket(_conn);
        if (_socket && _socket->native_handle() == fd) return;
        if (_socket) _socket->release();
        _socket.reset();
        if (fd >= 0) _socket.emplace(_executor, fd);
    }

    void Drop() {
        // Raised first, so that the waits cancelled below, whose handlers run later, see an older
        // generation and return without touching the lane's new state.
        ++_generation;
        if (_socket) {
            _socket->cancel();
            // Has to come before PQfinish, which closes the socket: the loop must let go of it
            // while it is still open.
            _socket->release();
            _socket.reset();
        }
        if (_conn) PQfinish(_conn);
        _conn = nullptr;
        _state = State::Closed;
        _reading = _writing = false;
    }

    // Opens the connection without waiting, then prepares the statements in the pipeline.
    void Connect() {
        // Rows by key only, as on the storage's other connections (PgStorage.cpp says why).
        const char* keys[] = {"dbname", "application_name", "options", nullptr};
        const char* values[] = {_pipeline._url.c_str(), kApplicationName, "-c enable_seqscan=off", nullptr};
        // The 1 lets libpq read dbname as a whole connection string. Later keywords win over
        // earlier ones, so the name and options given here replace those in the URL.
        _conn = PQconnectStartParams(keys, values, 1);
        _state = State::Connecting;
        ++_generation;
        if (!_conn || PQstatus(_conn) == CONNECTION_BAD) return Failed();
        // libpq asks for the first wait to be for writing, before PQconnectPoll is called at all.
        Poll(PGRES_POLLING_WRITING);
    }

    void Poll(PostgresPollingStatusType status) {
        if (status == PGRES_POLLING_FAILED) return Failed();
        if (status == PGRES_POLLING_OK) return Opened();
        Watch();
        if (!_socket) return Failed();
        const auto generation = _generation;
        _socket->async_wait(status == PGRES_POLLING_READING ? asio::posix::descriptor_base::wait_read
                                                            : asio::posix::descriptor_base::wait_write,
                            [this, generation](const boost::system::error_code& ec) {
                                if (generation != _generation) return;
                                if (ec) return Failed();
                                Poll(PQconnectPoll(_conn));
                            });
    }

    // The connection could not be opened: what waits is answered with the error.
    void Failed() {
        const std::string error = "PostgreSQL: " + Message(_conn ? PQerrorMessage(_conn) : "out of memory");
        Drop();
        std::deque<Job> waiting;
        // Taken out first: a handler that submits again on this error fills the new queue, which
        // gets its own connection attempt from the posted Pump instead of being failed in this
        // loop.
        waiting.swap(_incoming);
        for (Job& job : waiting) Answer(job, error);
    }

    void Opened() {
        Watch();
        if (PQsetnonblocking(_conn, 1) != 0 || PQenterPipelineMode(_conn) != 1) return Failed();
        _state = State::Open;
        std::deque<Job> prepares;
        for (std::size_t i = 0; i < _pipeline._statements.size(); ++i) {
            Job job;
            job.statement = i;
            job.prepare = true;
            job.resent = true;  // a new connection prepares its own
            prepares.push_back(std::move(job));
        }
        // The prepares go ahead of the waiting jobs, since the server handles a pipeline in order
        // and each job needs its statement to exist.
        for (Job& job : _incoming) prepares.push_back(std::move(job));
        _incoming.swap(prepares);
        Pump();
    }

    void Send() {
        std::vector<const char*> values;
        while (!_incoming.empty()) {
            // Moved to _sent before the sending, so that Broken finds the job there if the call
            // fails.
            _sent.push_back(std::move(_incoming.front()));
            _incoming.pop_front();
            const Job& job = _sent.back();
            const Statement& statement = _pipeline._statements[job.statement];
            int sent = 0;
            if (job.prepare) {
                sent = PQsendPrepare(_conn, statement.name.c_str(), statement.sql.c_str(), 0, nullptr);
            } else {
                values.clear();
                for (const std::string& param : job.params) values.push_back(param.c_str());
                sent = PQsendQueryPrepared(_conn, statement.name.c_str(), static_cast<int>(values.size()),
                                           values.data(), nullptr, nullptr, 0);
            }
            // Each job gets a sync of its own. After an error the server skips everything up to
            // the next sync, so a failing statement does not take the ones behind it along.
            if (!sent || !PQpipelineSync(_conn)) return Broken();
        }
    }

    void Flush() {
        const int flushed = PQflush(_conn);
        if (flushed < 0) return Broken();
        // PQflush gives 0 when all is sent and 1 when the socket took only part. In the latter
        // case one wait for writing is enough, however often Flush is called meanwhile.
        if (flushed == 0 || _writing) return;
        _writing = true;
        const auto generation = _generation;
        _socket->async_wait(asio::posix::descriptor_base::wait_write,
                            [this, generation](const boost::system::error_code& ec) {
                                if (generation != _generation) return;
                                _writing = false;
                                if (ec) return Broken();
                                Flush();
                            });
    }

    void Read() {
        // With nothing unanswered no wait is set, so a connection that dies idle is noticed at the
        // next job. This also ends the call after Flush found the connection broken, as Broken
        // empties _sent.
        if (_reading || _sent.empty()) return;
        _reading = true;
        const auto generation = _generation;
        _socket->async_wait(asio::posix::descriptor_base::wait_read,
                            [this, generation](const boost::system::error_code& ec) {
                                if (generation != _generation) return;
                                _reading = false;
                                if (ec || !PQconsumeInput(_conn) || !Collect()) return Broken();
                                // Taking in input can free a server that was blocked on its own
                                // output, so what is left to send is tried again.
                                Flush();
                                Read();
                            });
    }

    // Hands every complete answer to its job; false when the connection turned out broken.
    bool Collect() {
        const auto generation = _generation;
        bool ended = false;  // the front job's results are over: its sync comes next
        while (!_sent.empty() && !PQisBusy(_conn)) {
            PGresult* result = PQgetResult(_conn);
            Job& job = _sent.front();
            // A query's answer arrives as its result, a null, then the sync: the first null sets
            // `ended`, the sync clears it and completes the job. A second null in a row means that
            // libpq has nothing further for now.
            if (!result) {
                if (ended) break;  // nothing more has come yet
                ended = true;
                continue;
            }
            ended = false;
            if (PQresultStatus(result) != PGRES_PIPELINE_SYNC) {
                // Only the first result is kept, and any later one before the sync is freed.
                if (job.result)
                    PQclear(result);
                else
                    job.result = result;
                continue;
            }
            PQclear(result);
            Job done = std::move(job);
            _sent.pop_front();
            std::string error;
            const ExecStatusType status = done.result ? PQresultStatus(done.result) : PGRES_FATAL_ERROR;
            if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
                error =
                    "PostgreSQL: " + Message(done.result ? PQresultErrorMessage(done.result) : "no answer");
            Answer(done, error);
            if (generation != _generation) return true;  // an answer's handler ended the connection
        }
        return PQstatus(_conn) == CONNECTION_OK;
    }

    // The connection is dropped; what it left unanswered is sent again first on a new one, once.
    void Broken() {
        // Read before Drop, because the message lives in the connection that PQfinish frees.
        const std::string error = "PostgreSQL connection lost: " + Message(PQerrorMessage(_conn));
        Drop();
        std::deque<Job> sent;
        sent.swap(_sent);
        std::deque<Job> again;
        for (Job& job : sent) {
            PQclear(job.result);
            job.result = nullptr;
            // Opened queues new prepares for the next connection.
            if (job.prepare) continue;
            // A statement the server ran just before the connection broke runs a second time here,
            // so statements must bear being repeated. A second loss is answered with the error.
            if (job.resent) {
                Answer(job, error);
                continue;
            }
            job.resent = true;
            again.push_back(std::move(job));
        }
        // Resent jobs stay ahead of those never sent, which keeps the order of submission.
        for (Job& job : _incoming) again.push_back(std::move(job));
        _incoming.swap(again);
        if (!_incoming.empty()) Connect();
    }

    // The handler gets either a result and an empty error, or null and the error text. The result
    // is freed once it returns, so it must copy what it needs.
    void Answer(Job& job, const std::string& error) {
        PGresult* result = job.result;
        job.result = nullptr;
        if (job.prepare) {
            if (!error.empty())
                spdlog::error("PostgreSQL lookups: a statement could not be prepared: {}", error);
        } else {
            // Caught here so that one handler's exception does not keep the jobs behind it from
            // their answers.
            try {
                job.done(error.empty() ? result : nullptr, error);
            } catch (const std::exception& e) {
                spdlog::error("PostgreSQL lookups: an answer's handler failed: {}", e.what());
            }
        }
        PQclear(result);
    }
};

// Opens no connection. A statement's position in the list is the number that Run takes.
PgPipeline::PgPipeline(std::string url, std::vector<Statement> statements)
    : _url(std::move(url)), _statements(std::move(statements)) {}

// Defined here because destroying the lanes needs the complete Lane type.
PgPipeline::~PgPipeline() = default;

// `statement` must be a valid position, as it is not checked, and `params` go as text in the order
// of the statement's parameters. After End the call does nothing and `done` is not called.
void PgPipeline::Run(const asio::any_io_executor& where, std::size_t statement,
                     std::vector<std::string> params, Done done) {
    Lane* lane = nullptr;
    {
        std::lock_guard lock(_mutex);
        if (_ended) return;
        // Keyed by the execution context's address, so different executors of one loop share a
        // lane and its connection. The mutex guards only the map and _ended; a lane has no lock
        // and relies on its loop running on one thread.
        std::unique_ptr<Lane>& slot = _lanes[&asio::query(where, asio::execution::context)];
        if (!slot) slot = std::make_unique<Lane>(*this, where);
        lane = slot.get();
    }
    Job job;
    job.statement = statement;
    job.params = std::move(params);
    job.done = std::move(done);
    // Runs at once when the caller is already on that loop, and is queued to it otherwise.
    asio::dispatch(where, [lane, job = std::move(job)]() mutable { lane->Submit(std::move(job)); });
}

// Destroys the lanes on the calling thread, closing their connections, so the loops must be done
// with them by then.
void PgPipeline::End() {
    std::lock_guard lock(_mutex);
    _ended = true;
    _lanes.clear();
}

}  // namespace rovaro::server
