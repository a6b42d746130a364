#include "PgStoragePipeline.h"

#include <libpq-fe.h>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace rovaro::server {

namespace {

std::string Message(const char* text) {
    std::string message = text ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

}  // namespace

struct PgPipeline::Job {
    std::size_t statement = 0;
    std::vector<std::string> params;
    Done done;
    bool resent = false;
    PGresult* result = nullptr;  // the statement's answer, held until its sync comes
};

class PgPipeline::Lane {
  public:
    explicit Lane(const PgPipeline& pipeline)
        : _pipeline(pipeline), _wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        if (_wake < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
        _thread = std::thread([this] { Loop(); });
    }

    ~Lane() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        Signal();
        _thread.join();
        close(_wake);
    }

    void Submit(Job job) {
        bool signal = false;
        {
            std::lock_guard lock(_mutex);
            _queued.push_back(std::move(job));
            signal = !_signalled;
            _signalled = true;
        }
        if (signal) Signal();
    }

  private:
    const PgPipeline& _pipeline;
    const int _wake;
    std::mutex _mutex;
    std::vector<Job> _queued;
    bool _signalled = false;  // a wake is on its way: later submits need not write another
    bool _stopping = false;
    PGconn* _conn = nullptr;  // only the lane's thread touches it
    std::thread _thread;

    void Signal() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(_wake, &one, sizeof one);
    }

    void Loop() {
        std::deque<Job> incoming;  // to send, in order
        std::deque<Job> sent;      // unanswered, in the order sent
        for (;;) {
            bool stopping = false;
            {
                std::lock_guard lock(_mutex);
                for (Job& job : _queued) incoming.push_back(std::move(job));
                _queued.clear();
                _signalled = false;
                stopping = _stopping;
            }
            if (!incoming.empty()) Send(incoming, sent);
            bool flushing = false;
            if (_conn && !sent.empty()) {
                const int flushed = PQflush(_conn);
                if (flushed < 0) {
                    Broken(incoming, sent);
                    continue;
                }
                flushing = flushed == 1;
            }
            if (!incoming.empty()) continue;  // resent after a break
            if (stopping && sent.empty()) break;
            pollfd fds[2] = {{_wake, POLLIN, 0}, {-1, 0, 0}};
            if (_conn && !sent.empty())
                fds[1] = {PQsocket(_conn), static_cast<short>(POLLIN | (flushing ? POLLOUT : 0)), 0};
            if (poll(fds, 2, -1) < 0) {
                if (errno != EINTR) spdlog::error("PostgreSQL lookups: poll failed: {}", std::strerror(errno));
                continue;
            }
            if (fds[0].revents & POLLIN) {
                std::uint64_t count = 0;
                [[maybe_unused]] const auto read = ::read(_wake, &count, sizeof count);
            }
            if (fds[1].revents & (POLLIN | POLLERR | POLLHUP)) {
                if (!PQconsumeInput(_conn) || !Collect(sent)) Broken(incoming, sent);
            }
        }
        if (_conn) PQfinish(_conn);
    }

    // Opens the connection with the statements prepared, in pipeline mode. False with the error
    // when it cannot.
    bool Connect(std::string& error) {
        const char* keys[] = {"dbname", "application_name", nullptr};
        const char* values[] = {_pipeline._url.c_str(), kApplicationName, nullptr};
        PGconn* conn = PQconnectdbParams(keys, values, 1);
        bool ok = PQstatus(conn) == CONNECTION_OK;
        for (std::size_t i = 0; ok && i < _pipeline._statements.size(); ++i) {
            const Statement& statement = _pipeline._statements[i];
            PGresult* prepared = PQprepare(conn, statement.name.c_str(), statement.sql.c_str(), 0, nullptr);
            ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
            PQclear(prepared);
        }
        ok = ok && PQsetnonblocking(conn, 1) == 0 && PQenterPipelineMode(conn) == 1;
        if (!ok) {
            error = "PostgreSQL: " + Message(PQerrorMessage(conn));
            PQfinish(conn);
            return false;
        }
        _conn = conn;
        return true;
    }

    void Send(std::deque<Job>& incoming, std::deque<Job>& sent) {
        std::string error;
        if (!_conn && !Connect(error)) {
            for (Job& job : incoming) Answer(job, error);
            incoming.clear();
            return;
        }
        std::vector<const char*> values;
        while (!incoming.empty()) {
            sent.push_back(std::move(incoming.front()));
            incoming.pop_front();
            const Job& job = sent.back();
            values.clear();
            for (const std::string& param : job.params) values.push_back(param.c_str());
            if (!PQsendQueryPrepared(_conn, _pipeline._statements[job.statement].name.c_str(),
                                     static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0) ||
                !PQpipelineSync(_conn)) {
                return Broken(incoming, sent);
            }
        }
    }

    // Hands every complete answer to its job; false when the connection turned out broken.
    bool Collect(std::deque<Job>& sent) {
        bool ended = false;  // the front job's results are over: its sync comes next
        while (!sent.empty() && !PQisBusy(_conn)) {
            PGresult* result = PQgetResult(_conn);
            Job& job = sent.front();
            if (!result) {
                if (ended) break;  // nothing more has come yet
                ended = true;
                continue;
            }
            ended = false;
            if (PQresultStatus(result) == PGRES_PIPELINE_SYNC) {
                PQclear(result);
                Job done = std::move(job);
                sent.pop_front();
                std::string error;
                const ExecStatusType status = done.result ? PQresultStatus(done.result) : PGRES_FATAL_ERROR;
                if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
                    error = "PostgreSQL: " + Message(done.result ? PQresultErrorMessage(done.result) : "no answer");
                Answer(done, error);
                continue;
            }
            if (job.result)
                PQclear(result);
            else
                job.result = result;
        }
        return PQstatus(_conn) == CONNECTION_OK;
    }

    // The connection is dropped; what it left unanswered is sent again first on a new one, once.
    void Broken(std::deque<Job>& incoming, std::deque<Job>& sent) {
        const std::string error = "PostgreSQL connection lost: " + Message(PQerrorMessage(_conn));
        PQfinish(_conn);
        _conn = nullptr;
        std::deque<Job> again;
        for (Job& job : sent) {
            PQclear(job.result);
            job.result = nullptr;
            if (job.resent) {
                Answer(job, error);
                continue;
            }
            job.resent = true;
            again.push_back(std::move(job));
        }
        sent.clear();
        for (Job& job : incoming) again.push_back(std::move(job));
        incoming.swap(again);
    }

    static void Answer(Job& job, const std::string& error) {
        try {
            job.done(error.empty() ? job.result : nullptr, error);
        } catch (const std::exception& e) {
            spdlog::error("PostgreSQL lookups: an answer's handler failed: {}", e.what());
        }
        PQclear(job.result);
        job.result = nullptr;
    }
};

PgPipeline::PgPipeline(std::string url, std::vector<Statement> statements, int lanes)
    : _url(std::move(url)), _statements(std::move(statements)) {
    for (int i = 0; i < std::max(1, lanes); ++i) _lanes.push_back(std::make_unique<Lane>(*this));
}

PgPipeline::~PgPipeline() = default;

void PgPipeline::Run(std::size_t statement, std::vector<std::string> params, Done done) {
    Job job;
    job.statement = statement;
    job.params = std::move(params);
    job.done = std::move(done);
    _lanes[_next.fetch_add(1, std::memory_order_relaxed) % _lanes.size()]->Submit(std::move(job));
}

}  // namespace rovaro::server
