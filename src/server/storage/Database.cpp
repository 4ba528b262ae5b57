/*
 * Nests transactions on top of Execute: depth counts the open blocks and names each savepoint, so
 * that Begin, Begin, Commit, Commit sends BEGIN, SAVEPOINT block1, RELEASE block1, COMMIT.
 */
#include "server/storage/Database.h"

#include <fmt/format.h>

namespace md {

std::optional<std::string> Database::QueryText(std::string_view sql) {
    Statement statement = Prepare(sql);
    if (!statement.Step() || statement.IsNull(0)) return std::nullopt;
    return statement.Text(0);
}

void Database::Begin() {
    Execute(depth == 0 ? std::string("BEGIN") : fmt::format("SAVEPOINT block{}", depth));
    depth++;
}

void Database::Commit() {
    depth--;
    Execute(depth == 0 ? std::string("COMMIT") : fmt::format("RELEASE block{}", depth));
}

void Database::Rollback() {
    depth--;
    // ROLLBACK TO leaves its savepoint standing, hence the RELEASE after it.
    Execute(depth == 0 ? std::string("ROLLBACK") : fmt::format("ROLLBACK TO block{0}; RELEASE block{0}", depth));
}

}  // namespace md
