// stripemaker --db: symbols for every record of a SQLite or PostgreSQL
// table, the invalid records named, and the setup errors.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "db/DbTestSupport.h"
#include "qt/QtTestSupport.h"

namespace tessel::testing {
namespace {

struct TRun {
  int Status = -1;
  QString Err;
};

TRun Stripemaker(const QStringList& arguments) {
  QProcess process;
  process.start(STRIPEMAKER, arguments);
  process.waitForFinished(300000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardError())};
}

QStringList Files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

std::string DecodedCode39(const QString& path) {
  const auto decoded = Decode(QImage(path), "Code39");
  return decoded ? decoded->Text : "<unreadable " + path.toStdString() + ">";
}

constexpr int ValidRecords = 1000;
constexpr int InvalidIds[] = {400, 800};  // their texts have a character Code 39 lacks

QString CodeOf(int id) { return QString("TS-%1").arg(id, 5, 10, QChar('0')); }

class DbBatch : public ::testing::TestWithParam<TBackend> {
 protected:
  void SetUp() override {
    QString why;
    db_ = TTestDatabase::Create(GetParam(), why);
    if (!db_) GTEST_SKIP() << BackendName(GetParam()) << " is not available: " << why.toStdString();
    table_ = db_->Name("items");
  }
  // Creates the table with ids 1..count and their texts.
  void Fill(int count) {
    db_->Exec(QString("CREATE TABLE %1 (id INTEGER PRIMARY KEY, sku VARCHAR(40), code VARCHAR(40))").arg(table_));
    QSqlDatabase& db = db_->Database();
    ASSERT_TRUE(db.transaction());
    QSqlQuery insert(db);
    insert.prepare(QString("INSERT INTO %1 (id, code) VALUES (?, ?)").arg(table_));
    for (int id = 1; id <= count; ++id) {
      const bool invalid = std::find(std::begin(InvalidIds), std::end(InvalidIds), id) != std::end(InvalidIds);
      insert.addBindValue(id);
      insert.addBindValue(invalid ? QString("TS#%1").arg(id) : CodeOf(id));
      ASSERT_TRUE(insert.exec());
    }
    ASSERT_TRUE(db.commit());
  }
  QStringList Arguments(const QString& folder) const {
    return {
        "-c", "TBarcode_Code39", "-p", "AutoCheckDigit=False", "--db", db_->Url(), "--table", table_, "--field", "code",
        "-o", folder + "/"};
  }

  std::unique_ptr<TTestDatabase> db_;
  QString table_;
  QTemporaryDir out_;
};

TEST_P(DbBatch, WritesEveryValidRecordAndNamesTheInvalidOnes) {
  const int records = ValidRecords + static_cast<int>(std::size(InvalidIds));
  Fill(records);
  const QString folder = out_.filePath("symbols");
  const TRun run = Stripemaker(Arguments(folder));
  EXPECT_EQ(run.Status, 1) << run.Err.toStdString();
  for (int id : InvalidIds) {
    EXPECT_TRUE(run.Err.contains(QString("record %1: Inavlid character(3): #").arg(id))) << run.Err.toStdString();
    EXPECT_FALSE(QFile::exists(QString("%1/%2.png").arg(folder).arg(id, 6, 10, QChar('0'))));
  }
  const QStringList files = Files(folder);
  EXPECT_EQ(files.size(), ValidRecords);
  for (int id : {1, 2, 399, 401, 777, records}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(DecodedCode39(QString("%1/%2.png").arg(folder).arg(id, 6, 10, QChar('0'))), CodeOf(id).toStdString());
  }
}

TEST_P(DbBatch, NamesFilesAfterTheKeyMadeSafe) {
  db_->Exec(QString("CREATE TABLE %1 (id INTEGER PRIMARY KEY, sku VARCHAR(40), code VARCHAR(40))").arg(table_));
  db_->Exec(QString("INSERT INTO %1 VALUES (1, 'A/B 1', 'ONE'), (2, '.hidden', 'TWO'), (3, 'DUP', 'THREE'), "
                    "(4, 'DUP', 'FOUR'), (5, NULL, 'FIVE'), (6, '100%', 'SIX')")
                .arg(table_));
  const QString folder = out_.filePath("keyed");
  const TRun run = Stripemaker(Arguments(folder) << "--key"
                                                 << "sku");
  EXPECT_EQ(run.Status, 1) << run.Err.toStdString();
  EXPECT_EQ(Files(folder), QStringList({"%2Ehidden.png", "100%25.png", "A%2FB%201.png", "DUP.png"}));
  EXPECT_EQ(DecodedCode39(folder + "/A%2FB%201.png"), "ONE");
  EXPECT_TRUE(run.Err.contains("(key 'DUP'): the file name 'DUP' belongs to record ")) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains("(key ''): the file name is empty")) << run.Err.toStdString();
}

// Templates draw on every column, --field then not needed.
TEST_P(DbBatch, TemplatesReadEveryColumn) {
  db_->Exec(QString("CREATE TABLE %1 (id INTEGER PRIMARY KEY, sku VARCHAR(40), code VARCHAR(40))").arg(table_));
  db_->Exec(QString("INSERT INTO %1 VALUES (1, 'A', 'ONE'), (2, 'B', 'TWO')").arg(table_));
  const QString folder = out_.filePath("templated");
  const TRun run = Stripemaker({"-c", "TBarcode_Code39", "-p", "AutoCheckDigit=False", "--db", db_->Url(), "--table",
                                table_, "--text", "{code}-{id:03}", "--name", "{sku}{n}", "-o", folder});
  EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
  EXPECT_EQ(Files(folder), QStringList({"A1.png", "B2.png"}));
  EXPECT_EQ(DecodedCode39(folder + "/B2.png"), "TWO-002");
}

// File names come from a key's bytes, and a name is written once a run,
// wherever its first record was; keys in messages show their control
// characters and stray bytes escaped.
TEST_P(DbBatch, KeysThatDifferInTheirBytesNeverShareAFile) {
  const bool postgres = GetParam() == TBackend::Postgres;
  db_->Exec(
      QString("CREATE TABLE %1 (id INTEGER PRIMARY KEY, k %2, code VARCHAR(40))").arg(table_, postgres ? "BYTEA" : ""));
  db_->Exec(QString(postgres
                        ? R"(INSERT INTO %1 VALUES (1, '\x80', 'A'), (2, '\xff', 'B'))"
                        : "INSERT INTO %1 VALUES (1, CAST(x'80' AS TEXT), 'A'), (2, CAST(x'ff' AS TEXT), 'B'), "
                          "(3, 1, 'C'), (4, 1.5, 'D'), (5, '1', 'E'), (6, 'L' || char(10) || 'F', 'G' || char(27))")
                .arg(table_));
  const QString folder = out_.filePath("bytes");
  const TRun run = Stripemaker(Arguments(folder) << "--key"
                                                 << "k");
  EXPECT_EQ(Files(folder).mid(0, 2), QStringList({"%80.png", "%FF.png"})) << run.Err.toStdString();
  EXPECT_EQ(DecodedCode39(folder + "/%FF.png"), "B");
  if (postgres) {
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    return;
  }
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(Files(folder).mid(2), QStringList({"1.5.png", "1.png"}));
  EXPECT_EQ(DecodedCode39(folder + "/1.png"), "C");
  EXPECT_TRUE(run.Err.contains("record 3 (key '1'): the file name '1' belongs to record 1; not written"))
      << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(R"((key 'L\nF'): Inavlid character(2): %1B; not written)")) << run.Err.toStdString();
}

// Names read from the schema are only names: a primary key, a field or a
// table named like SQL never runs as SQL.
TEST_P(DbBatch, HostileNamesAreQuotedWhateverTheyHold) {
  const QString victim = db_->Name("victim");
  db_->Exec(QString("CREATE TABLE %1 (id INTEGER)").arg(victim));
  const QString drop = QString(R"("%1"; DROP TABLE %2; --")").arg("%1", victim);
  const struct {
    QString Key, Field;
  } cases[] = {{drop.arg("n"), "code"}, {R"("n" LIMIT 1 --")", "code"}, {"k", drop.arg("code")}};
  for (int i = 0; i < int(std::size(cases)); ++i) {
    SCOPED_TRACE((cases[i].Key + " / " + cases[i].Field).toStdString());
    const QString table = db_->Name(QString("ev\"il%1").arg(i));
    db_->Exec(QString("CREATE TABLE %1 (n INTEGER, %2 INTEGER PRIMARY KEY, %3 VARCHAR(40))")
                  .arg(SqlName(table), SqlName(cases[i].Key), SqlName(cases[i].Field)));
    db_->Exec(QString("INSERT INTO %1 VALUES (1, 1, 'ONE'), (2, 2, 'TWO'), (3, 3, 'THREE')").arg(SqlName(table)));
    const QString folder = out_.filePath(QString("hostile%1").arg(i));
    const TRun run = Stripemaker({"-c", "TBarcode_Code39", "-p", "AutoCheckDigit=False", "--db", db_->Url(), "--table",
                                  table, "--field", cases[i].Field, "-o", folder});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_EQ(Files(folder), QStringList({"000001.png", "000002.png", "000003.png"}));
    EXPECT_EQ(DecodedCode39(folder + "/000003.png"), "THREE");
    EXPECT_TRUE(QSqlQuery(db_->Database()).exec("SELECT id FROM " + victim)) << "the victim table was dropped";
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, DbBatch, ::testing::Values(TBackend::SqliteFile, TBackend::Postgres),
                         [](const auto& info) { return std::string(BackendName(info.param)); });

TEST(DbBatchSetup, FailuresExitTwoNamingTheProblemButNeverThePassword) {
  QString why;
  const auto db = TTestDatabase::Create(TBackend::SqliteFile, why);
  ASSERT_TRUE(db) << why.toStdString();
  db->Exec("CREATE TABLE items (id INTEGER PRIMARY KEY, code VARCHAR(40))");
  QTemporaryDir out;
  const QString folder = out.filePath("none");
  const QString notADatabase = out.filePath("text.sqlite");
  QFile text(notADatabase);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write(QByteArray(4096, 'x')) == 4096);
  text.close();
  struct TCase {
    QString Url, Table, Field, Message;
  };
  const TCase cases[] = {
      {"mysql://u@h/db", "items", "code", "bad database URL"},
      {"postgresql://u:s3cretPW@host:99999/db", "items", "code", "the port '99999'"},
      {"postgresql://u:s3cretPW@/db", "items", "code", "the host is empty"},
      {"postgresql://u:s3cretPW@%2Fno%2Fsuch%2Fdir:5999/db", "items", "code",
       "cannot connect to postgresql://u@%2Fno%2Fsuch%2Fdir:5999/db"},
      {"sqlite:" + out.filePath("missing.sqlite"), "items", "code", "no such database file"},
      {db->Url(), "nosuch", "code", "no table 'nosuch'"},
      {db->Url(), "items", "nosuch", "table 'items' has no field 'nosuch'"},
      {"postgresql://u@%2Fno%2Fsuch%2Fdir:5999/db?sslmode=disable&password=s3cretPW", "items", "code",
       "cannot connect to postgresql://u@%2Fno%2Fsuch%2Fdir:5999/db:"},
      {"postgresql://u@host/db?passwort=s3cretPW", "items", "code", "the setting 'passwort' is not one of"},
      {db->Url(),
       "it\x1b"
       "ems\nX",
       "code", R"(no table 'it\x1bems\nX')"},
      {"sqlite:" + notADatabase, "items", "code", "is not a SQLite database"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message.toStdString());
    const TRun run = Stripemaker(
        {"-c", "TBarcode_Code39", "--db", c.Url, "--table", c.Table, "--field", c.Field, "-o", folder + "/"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(run.Err.contains(c.Message)) << run.Err.toStdString();
    EXPECT_FALSE(run.Err.contains("s3cretPW")) << run.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
  }
}

// A table of two Code 39 texts written into a folder of their own.
class DbBatchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    QString why;
    db_ = TTestDatabase::Create(TBackend::SqliteFile, why);
    ASSERT_TRUE(db_) << why.toStdString();
    db_->Exec("CREATE TABLE items (id INTEGER PRIMARY KEY, code VARCHAR(40))");
    db_->Exec("INSERT INTO items VALUES (1, 'ONE'), (2, 'TWO')");
  }
  TRun Run() {
    return Stripemaker({"-c", "TBarcode_Code39", "-p", "AutoCheckDigit=False", "--db", db_->Url(), "--table", "items",
                        "--field", "code", "-o", out_.path()});
  }
  std::unique_ptr<TTestDatabase> db_;
  QTemporaryDir out_;
};

TEST_F(DbBatchFolder, AFailedRecordLeavesTheFileOfAnEarlierRunAndSaysSo) {
  ASSERT_EQ(Run().Status, 0);
  db_->Exec("UPDATE items SET code = 'TW#' WHERE id = 2");
  const TRun run = Run();
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(run.Err.contains(QString("record 2: Inavlid character(3): #; not written (the file %1 from an earlier "
                                       "run is left as it was)")
                                   .arg(out_.filePath("000002.png"))))
      << run.Err.toStdString();
  EXPECT_EQ(DecodedCode39(out_.filePath("000002.png")), "TWO");
}

// Names made from data never follow a link planted under one of them: the
// link is replaced by the symbol, and the file it pointed to stays as it was.
TEST_F(DbBatchFolder, APlantedLinkIsReplacedNotFollowed) {
  QTemporaryDir elsewhere;
  QFile victim(elsewhere.filePath("victim.txt"));
  ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
  victim.write("keep me");
  victim.close();
  ASSERT_TRUE(QFile::link(victim.fileName(), out_.filePath("000001.png")));
  const TRun run = Run();
  EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
  EXPECT_FALSE(QFileInfo(out_.filePath("000001.png")).isSymLink());
  EXPECT_EQ(DecodedCode39(out_.filePath("000001.png")), "ONE");
  ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
  EXPECT_EQ(victim.readAll(), "keep me");
}

// A record that cannot be drawn (an invalid text, a symbol too large) is
// handled alike whether it comes from a line of a --batch file or a row of
// a table: named with its number and skipped, the others written.
TEST_F(DbBatchFolder, ARecordThatCannotBeDrawnIsSkippedAlikeInEverySource) {
  const QString texts[] = {"ONE", "T#O", QString(20000, 'A'), "FOUR"};
  db_->Exec("DELETE FROM items");
  QFile lines(out_.filePath("texts.txt"));
  ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
  for (int i = 0; i < 4; ++i) {
    db_->Exec(QString("INSERT INTO items VALUES (%1, '%2')").arg(i + 1).arg(texts[i]));
    lines.write(texts[i].toLatin1() + "\n");
  }
  lines.close();
  const struct {
    const char* Source;
    QStringList Arguments;
    const char* Record;  // how a record is named
  } sources[] = {
      {"batch", {"--batch", lines.fileName()}, "line"},
      {"db", {"--db", db_->Url(), "--table", "items", "--field", "code"}, "record"},
  };
  for (const auto& source : sources) {
    SCOPED_TRACE(source.Source);
    const QString folder = out_.filePath(source.Source);
    const TRun run = Stripemaker(QStringList{"-c", "TBarcode_Code39", "-p", "AutoCheckDigit=False", "-o", folder} +
                                 source.Arguments);
    EXPECT_EQ(run.Status, 3) << run.Err.toStdString();  // the worst: a symbol too large
    EXPECT_TRUE(run.Err.contains(QString("%1 2: Inavlid character(2): #").arg(source.Record))) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QString("%1 3: ").arg(source.Record)) && run.Err.contains("pixels"))
        << run.Err.toStdString();
    EXPECT_EQ(Files(folder), (QStringList{"000001.png", "000004.png"}));
    EXPECT_EQ(DecodedCode39(folder + "/000004.png"), "FOUR");
  }
}

// A listening socket whose connections the kernel accepts and nobody answers.
class TSilentServer {
 public:
  TSilentServer() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(socket_, 8) != 0 ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~TSilentServer() { close(socket_); }
  TSilentServer(const TSilentServer&) = delete;
  TSilentServer& operator=(const TSilentServer&) = delete;
  int Port() const { return port_; }

 private:
  int socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int port_ = 0;
};

// A database that does not answer (a silent server, a PostgreSQL table
// locked by another connection, a locked SQLite file) ends the run with
// status 3 after the time limit instead of waiting for ever; so does a
// SQLite file whose -wal file cannot be read, saying so.
TEST(DbBatchUnavailable, ADatabaseThatDoesNotAnswerEndsTheRunWithStatusThree) {
  TSilentServer silent;
  ASSERT_GT(silent.Port(), 0);
  QString why;
  const auto sqlite = TTestDatabase::Create(TBackend::SqliteFile, why);
  ASSERT_TRUE(sqlite) << why.toStdString();
  sqlite->Exec("CREATE TABLE items (id INTEGER PRIMARY KEY, code VARCHAR(40))");
  const auto wal = TTestDatabase::Create(TBackend::SqliteFile, why);
  ASSERT_TRUE(wal) << why.toStdString();
  wal->Exec("PRAGMA journal_mode=WAL");
  const QString walCopy = QString(wal->Url()).replace("test.sqlite", "copy.sqlite");
  ASSERT_TRUE(QFile::copy(wal->Url().mid(7), walCopy.mid(7)) && QDir().mkdir(walCopy.mid(7) + "-wal"));
  sqlite->Exec("BEGIN EXCLUSIVE");
  const auto postgres = TTestDatabase::Create(TBackend::Postgres, why);
  struct TCase {
    QString Url, Table, Message;
    int Timeout;
  };
  std::vector<TCase> cases{
      {QString("postgresql://u:pw@127.0.0.1:%1/db").arg(silent.Port()), "items", "did not answer within 2 s", 2},
      {sqlite->Url(), "items", "is locked by another program", 1},
      {walCopy, "items", "or its -wal or -shm file cannot be read", 1}};
  if (postgres) {
    const QString table = postgres->Name("items");
    postgres->Exec(QString("CREATE TABLE %1 (id INTEGER PRIMARY KEY, code VARCHAR(40))").arg(table));
    postgres->Exec("BEGIN");
    postgres->Exec(QString("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
    cases.push_back({postgres->Url(), table, "did not answer within 1 s", 1});
  }
  QTemporaryDir out;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Url.toStdString());
    QElapsedTimer clock;
    clock.start();
    const TRun run = Stripemaker({"-c", "TBarcode_Code39", "--db", c.Url, "--table", c.Table, "--field", "code", "-o",
                                  out.filePath("none"), "--db-timeout", QString::number(c.Timeout)});
    EXPECT_EQ(run.Status, 3) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(c.Message)) << run.Err.toStdString();
    EXPECT_LT(clock.elapsed(), 3 * 1000 * std::max(c.Timeout, 2));  // libpq waits at least 2 s to connect
  }
  if (postgres) postgres->Exec("ROLLBACK");
  sqlite->Exec("ROLLBACK");
}

}  // namespace
}  // namespace tessel::testing
