// A loadable extension that gives a connection the eponymous virtual table
// "sqlite_dbpage" (read only): one row per page of a database file, its
// number and its bytes as they are on disk.
//
// The sqlite3 tool's ".recover" reads damaged files through that table, but
// the engine is not always built with it. Loaded into the tool before
// ".recover", this lets the engine's own recovery run on such systems.
#include <sqlite3ext.h>

#include <cstring>
#include <string>
#include <vector>

SQLITE_EXTENSION_INIT1

namespace {

struct PageTable {
  sqlite3_vtab base;
  sqlite3* db;
};

struct PageCursor {
  sqlite3_vtab_cursor base;
  sqlite3_int64 page = 0;
  sqlite3_int64 last = 0;
  int pageSize = 0;
  sqlite3_file* file = nullptr;
  std::string schema;
  std::vector<unsigned char> bytes;
};

constexpr int kPgno = 0, kData = 1, kSchema = 2;
constexpr int kHasSchema = 1, kHasPgno = 2;

int connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** out, char**) {
  const int rc = sqlite3_declare_vtab(
      db, "CREATE TABLE x(pgno INTEGER PRIMARY KEY, data BLOB, schema HIDDEN)");
  if (rc != SQLITE_OK) return rc;
  auto* t = new PageTable{};
  t->db = db;
  *out = &t->base;
  return SQLITE_OK;
}

int disconnect(sqlite3_vtab* v) {
  delete reinterpret_cast<PageTable*>(v);
  return SQLITE_OK;
}

int bestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
  int schemaAt = -1, pgnoAt = -1;
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
    if (c.iColumn == kSchema && schemaAt < 0) schemaAt = i;
    if ((c.iColumn == kPgno || c.iColumn == -1) && pgnoAt < 0) pgnoAt = i;
  }
  int next = 1;
  info->idxNum = 0;
  if (schemaAt >= 0) {
    info->aConstraintUsage[schemaAt].argvIndex = next++;
    info->aConstraintUsage[schemaAt].omit = 1;
    info->idxNum |= kHasSchema;
  }
  if (pgnoAt >= 0) {
    info->aConstraintUsage[pgnoAt].argvIndex = next++;
    info->aConstraintUsage[pgnoAt].omit = 1;
    info->idxNum |= kHasPgno;
    info->estimatedCost = 1;
    info->estimatedRows = 1;
    info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
  } else {
    info->estimatedCost = 1000000;
  }
  if (info->nOrderBy == 1 && info->aOrderBy[0].iColumn == kPgno && !info->aOrderBy[0].desc)
    info->orderByConsumed = 1;
  return SQLITE_OK;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  *out = &(new PageCursor{})->base;
  return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* c) {
  delete reinterpret_cast<PageCursor*>(c);
  return SQLITE_OK;
}

int fail(sqlite3_vtab_cursor* c, const char* why) {
  sqlite3_free(c->pVtab->zErrMsg);
  c->pVtab->zErrMsg = sqlite3_mprintf("%s", why);
  return SQLITE_ERROR;
}

// The page size comes from the file header itself, so that it is found
// even when the engine refuses the damaged file's first page.
int filter(sqlite3_vtab_cursor* vc, int idxNum, const char*, int, sqlite3_value** argv) {
  auto* c = reinterpret_cast<PageCursor*>(vc);
  auto* t = reinterpret_cast<PageTable*>(vc->pVtab);
  int arg = 0;
  c->schema = "main";
  if (idxNum & kHasSchema) {
    const auto* s = sqlite3_value_text(argv[arg++]);
    if (s) c->schema = reinterpret_cast<const char*>(s);
  }
  c->file = nullptr;
  if (sqlite3_file_control(t->db, c->schema.c_str(), SQLITE_FCNTL_FILE_POINTER, &c->file) !=
          SQLITE_OK ||
      !c->file || !c->file->pMethods)
    return fail(vc, "no such schema");
  unsigned char header[18] = {};
  if (c->file->pMethods->xRead(c->file, header, sizeof header, 0) != SQLITE_OK)
    return fail(vc, "cannot read the file header");
  int size = (header[16] << 8) | header[17];
  if (size == 1) size = 65536;
  if (size < 512 || size > 65536 || (size & (size - 1)) != 0)
    return fail(vc, "the file header holds no valid page size");
  c->pageSize = size;
  sqlite3_int64 fileSize = 0;
  if (c->file->pMethods->xFileSize(c->file, &fileSize) != SQLITE_OK)
    return fail(vc, "cannot read the file size");
  const sqlite3_int64 count = fileSize / size;
  c->page = 1;
  c->last = count;
  if (idxNum & kHasPgno) {
    const sqlite3_int64 n = sqlite3_value_int64(argv[arg++]);
    c->page = n;
    c->last = (n >= 1 && n <= count) ? n : 0;
    if (c->last == 0) c->page = 1;
  }
  return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* vc) {
  ++reinterpret_cast<PageCursor*>(vc)->page;
  return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* vc) {
  const auto* c = reinterpret_cast<PageCursor*>(vc);
  return c->page > c->last;
}

int column(sqlite3_vtab_cursor* vc, sqlite3_context* ctx, int i) {
  auto* c = reinterpret_cast<PageCursor*>(vc);
  switch (i) {
    case kPgno:
      sqlite3_result_int64(ctx, c->page);
      break;
    case kData: {
      c->bytes.assign(size_t(c->pageSize), 0);
      const int rc = c->file->pMethods->xRead(c->file, c->bytes.data(), c->pageSize,
                                              (c->page - 1) * c->pageSize);
      if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
      sqlite3_result_blob(ctx, c->bytes.data(), c->pageSize, SQLITE_TRANSIENT);
      break;
    }
    default:
      sqlite3_result_text(ctx, c->schema.c_str(), -1, SQLITE_TRANSIENT);
  }
  return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* vc, sqlite3_int64* out) {
  *out = reinterpret_cast<PageCursor*>(vc)->page;
  return SQLITE_OK;
}

sqlite3_module makeModule() {
  sqlite3_module m;
  std::memset(&m, 0, sizeof m);
  m.iVersion = 0;
  m.xConnect = connect;  // no xCreate: the table exists in every schema by itself
  m.xBestIndex = bestIndex;
  m.xDisconnect = disconnect;
  m.xOpen = open;
  m.xClose = close;
  m.xFilter = filter;
  m.xNext = next;
  m.xEof = eof;
  m.xColumn = column;
  m.xRowid = rowid;
  return m;
}

const sqlite3_module kModule = makeModule();

}  // namespace

extern "C" int sqlite3_pagetable_init(sqlite3* db, char**, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  // An engine built with its own table keeps it.
  sqlite3_stmt* probe = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT pgno FROM sqlite_dbpage LIMIT 0", -1, &probe, nullptr) ==
      SQLITE_OK) {
    sqlite3_finalize(probe);
    return SQLITE_OK;
  }
  return sqlite3_create_module(db, "sqlite_dbpage", &kModule, nullptr);
}
