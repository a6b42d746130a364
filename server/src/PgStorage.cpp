#include "PgStorage.h"

#include <pqxx/pqxx>

namespace rovaro::server {

namespace {

class PgRow final : public SqlStorage::Row {
  public:
    explicit PgRow(const pqxx::row& row) : _row(row) {}
    std::int64_t Int(int column) const override { return _row[column].as<std::int64_t>(); }
    std::string Text(int column) const override { return _row[column].as<std::string>(); }

  private:
    const pqxx::row& _row;
};

class PgStatements final : public SqlStorage::Statements {
  public:
    explicit PgStatements(pqxx::transaction_base& transaction) : _transaction(transaction) {}

    std::int64_t Run(const char* sql, std::initializer_list<SqlStorage::Param> params,
                     const SqlStorage::RowHandler& onRow) override {
        // The queries number their parameters here: "?" becomes $1, $2, ...
        std::string query;
        int number = 0;
        for (const char* c = sql; *c; ++c) {
            if (*c == '?')
                query += '$' + std::to_string(++number);
            else
                query += *c;
        }
        std::vector<std::string> values;
        values.reserve(params.size());
        for (const SqlStorage::Param& param : params) {
            if (const auto* n = std::get_if<std::int64_t>(&param))
                values.push_back(pqxx::to_string(*n));
            else
                values.emplace_back(std::get<std::string_view>(param));
        }
        const pqxx::result result = _transaction.exec_params(query, pqxx::prepare::make_dynamic_params(values));
        if (onRow) {
            for (const auto& row : result) onRow(PgRow(row));
        }
        return static_cast<std::int64_t>(result.affected_rows());
    }

  private:
    pqxx::transaction_base& _transaction;
};

}  // namespace

// Runs `work` with a pooled connection; a connection that broke is not put back.
template <typename F>
void PgStorage::WithConnection(F&& work) {
    std::unique_ptr<pqxx::connection> connection;
    {
        std::lock_guard lock(_mutex);
        if (!_idle.empty()) {
            connection = std::move(_idle.back());
            _idle.pop_back();
        }
    }
    try {
        if (!connection) connection = std::make_unique<pqxx::connection>(_url);
        work(*connection);
        std::lock_guard lock(_mutex);
        _idle.push_back(std::move(connection));
    } catch (const pqxx::broken_connection& e) {
        throw StorageUnavailable(std::string("PostgreSQL connection lost: ") + e.what());
    } catch (const pqxx::failure& e) {
        if (connection && connection->is_open()) {
            std::lock_guard lock(_mutex);
            _idle.push_back(std::move(connection));
        }
        throw StorageUnavailable(std::string("PostgreSQL: ") + e.what());
    }
}

void PgStorage::With(Access access, const std::function<void(Statements&)>& work) {
    WithConnection([&](pqxx::connection& c) {
        if (access == Access::Read) {
            pqxx::read_transaction w(c);
            PgStatements statements(w);
            work(statements);
        } else {
            pqxx::work w(c);
            PgStatements statements(w);
            work(statements);
            w.commit();
        }
    });
}

PgStorage::PgStorage(std::string url) : _url(std::move(url)) {
    WithConnection([](pqxx::connection& c) {
        pqxx::work w(c);
        // Instances that start together must not race to create the tables.
        w.exec("SELECT pg_advisory_xact_lock(72830415)");
        w.exec(Schema("BIGSERIAL", "BIGINT"));
        Upgrade(w);
        w.commit();
    });
}

void PgStorage::Upgrade(pqxx::work& w) {
    w.exec(AttemptsSchema());
    PgStatements statements(w);
    SqlStorage::Upgrade(statements, [&](const char* table, const char* column) {
        return !w.exec_params("SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
                              "AND table_name = $1 AND column_name = $2",
                              table, column)
                    .empty();
    });
}

PgStorage::~PgStorage() = default;

}  // namespace rovaro::server
