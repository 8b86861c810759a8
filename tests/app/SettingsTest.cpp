// SettingsTest: the ini file and the "Compiler Settings" dialog.
#include "ScriptedDialogs.h"
#include "shell/IniText.h"
#include "shell/SettingsDialog.h"
#include "shell/SettingsFile.h"
#include "util/DelimitedText.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList ToList(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& s : items) list << QString::fromStdString(s);
  return list;
}

// A file that cannot be read gives a marker that no expected content equals, instead of an empty
// string.
std::string Read(const QString& path) { return util::ReadWholeFile(path.toStdString()).value_or("<missing>"); }

}  // namespace

// dir_ lives as long as the test object, so every slot shares one folder; the slots use distinct
// file names and remove a file before writing it.
class SettingsTest : public QObject {
  Q_OBJECT

private slots:
  void readSettings_data();
  void readSettings();
  void missingFileGivesDefaultsAndIsNotCreated();
  void writeUpdatesKeysAndKeepsTheRest_data();
  void writeUpdatesKeysAndKeepsTheRest();
  void failedWriteThrowsAndKeepsOldFile();
  void folderWithBlankSurvivesTheFile();
  void dialogButtonStates_data();
  void dialogButtonStates();
  void dialogEditsTheList();
  void todayIsKeptOnceSetAndChecked();

private:
  QTemporaryDir dir_;
};

void SettingsTest::readSettings_data() {
  QTest::addColumn<QString>("ini");
  QTest::addColumn<QString>("searchPath");
  QTest::addColumn<QString>("defaultModel");
  const QString defaultPath = "\"/prog dir/\"";
  QTest::newRow("both keys") << "[Tarrago]\nSearchPath=/m;/n\nDefaultModel=Rim\n"
                             << "/m;/n"
                             << "Rim";
  QTest::newRow("quotes kept as written") << "[Tarrago]\nSearchPath=\"/a b\";\"/c\"\n"
                                          << "\"/a b\";\"/c\""
                                          << "HL7v3Rim";
  // Section and key names match in any case, blanks around keys and values are trimmed, and CR LF
  // line ends are read.
  QTest::newRow("names in any case, blanks and CR LF") << "[tarrago]\r\n  searchpath = /x \r\nDEFAULTMODEL=M\r\n"
                                                       << "/x"
                                                       << "M";
  QTest::newRow("keys of another section ignored")
      << "[Other]\nSearchPath=/no\nDefaultModel=No\n[Tarrago]\nDefaultModel=Yes\n"
      << defaultPath << "Yes";
  QTest::newRow("comment lines ignored") << "[Tarrago]\n;SearchPath=/no\n" << defaultPath << "HL7v3Rim";
  // A key that is present but empty keeps its empty value, while a missing key takes the default.
  QTest::newRow("empty value stays empty") << "[Tarrago]\nSearchPath=\n"
                                           << ""
                                           << "HL7v3Rim";
}

void SettingsTest::readSettings() {
  QFETCH(QString, ini);
  QFETCH(QString, searchPath);
  QFETCH(QString, defaultModel);
  const QString path = dir_.filePath("read.ini");
  QVERIFY(util::WriteFileAtomically(path.toStdString(), ini.toStdString()));
  const ide::Settings settings = ide::SettingsFile(path.toStdString(), "/prog dir/").Read();
  QCOMPARE(QString::fromStdString(settings.searchPath), searchPath);
  QCOMPARE(QString::fromStdString(settings.defaultModel), defaultModel);
}

void SettingsTest::missingFileGivesDefaultsAndIsNotCreated() {
  const QString path = dir_.filePath("absent.ini");
  const ide::Settings settings = ide::SettingsFile(path.toStdString(), "/usr/lib/gello/").Read();
  QCOMPARE(settings.searchPath, std::string("\"/usr/lib/gello/\""));
  QCOMPARE(settings.defaultModel, std::string("HL7v3Rim"));
  // Reading fills in the defaults but does not create the file.
  QVERIFY(!QFile::exists(path));
}

void SettingsTest::writeUpdatesKeysAndKeepsTheRest_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  // Write's three values are the search path, the default model and the date of runs; the empty
  // date writes no key. A new section puts DefaultModel before SearchPath.
  QTest::newRow("new file: DefaultModel first") << ""
                                                << "[Tarrago]\nDefaultModel=M\nSearchPath=\"/a b\";/c\n";
  QTest::newRow("keys replaced in place, others kept")
      << "; settings\n[Tarrago]\nSearchPath=/old\nWindow=3\nDefaultModel=Old\n\n[Other]\nx=1\n"
      << "; settings\n[Tarrago]\nSearchPath=\"/a b\";/c\nWindow=3\nDefaultModel=M\n\n[Other]\nx=1\n";
  QTest::newRow("missing keys added at the section's end")
      << "[Tarrago]\nWindow=3\n\n[Other]\nx=1\n"
      << "[Tarrago]\nWindow=3\nDefaultModel=M\nSearchPath=\"/a b\";/c\n\n[Other]\nx=1\n";
  // A blank line separates the new section from the one before, whose missing final newline is
  // added.
  QTest::newRow("section added after other sections")
      << "[Other]\nx=1"
      << "[Other]\nx=1\n\n[Tarrago]\nDefaultModel=M\nSearchPath=\"/a b\";/c\n";
}

void SettingsTest::writeUpdatesKeysAndKeepsTheRest() {
  QFETCH(QString, before);
  QFETCH(QString, after);
  const QString path = dir_.filePath("write.ini");
  // The shared folder may still hold the file from an earlier row.
  QFile::remove(path);
  if (!before.isEmpty()) QVERIFY(util::WriteFileAtomically(path.toStdString(), before.toStdString()));
  ide::SettingsFile(path.toStdString(), "/p/").Write({"\"/a b\";/c", "M", ""});
  QCOMPARE(QString::fromStdString(Read(path)), after);
}

void SettingsTest::failedWriteThrowsAndKeepsOldFile() {
  const QString blocked = dir_.filePath("blocked.ini");
  // A folder takes the file's name, so the write cannot succeed.
  QVERIFY(QDir(dir_.path()).mkpath("blocked.ini"));  // a folder where the file should go
  ide::SettingsFile file(blocked.toStdString(), "/p/");
  try {
    file.Write({"/a", "M", ""});
    QFAIL("writing over a folder succeeded");
  } catch (const util::Exception& e) {
    QCOMPARE(QString::fromStdString(e.Message()), "Unable to write to " + blocked);
  }
  // The failed write left the folder in place.
  QVERIFY(QFileInfo(blocked).isDir());
}

void SettingsTest::folderWithBlankSurvivesTheFile() {
  const QString path = dir_.filePath("blank.ini");
  ide::SettingsFile file(path.toStdString(), "/p/");
  // Joining and splitting the search path must give back both folders, the blank inside "/data/my
  // models" included.
  file.Write({util::JoinDelimitedText({"/data/my models", "/usr/share"}), "HL7v3Rim", ""});
  QCOMPARE(ToList(util::SplitDelimitedText(file.Read().searchPath)), QStringList({"/data/my models", "/usr/share"}));
}

void SettingsTest::dialogButtonStates_data() {
  QTest::addColumn<int>("selected");
  QTest::addColumn<bool>("up");
  QTest::addColumn<bool>("down");
  QTest::addColumn<bool>("remove");
  // With three entries, Up needs an entry above the selection, Down one below it, and Remove any
  // selection.
  QTest::newRow("nothing selected") << -1 << false << false << false;
  QTest::newRow("first") << 0 << false << true << true;
  QTest::newRow("middle") << 1 << true << true << true;
  QTest::newRow("last") << 2 << true << false << true;
}

void SettingsTest::dialogButtonStates() {
  QFETCH(int, selected);
  QFETCH(bool, up);
  QFETCH(bool, down);
  QFETCH(bool, remove);
  ScriptedDialogs dialogs;
  ide::TCompilerSettingsDialog dialog(dialogs, nullptr);
  // The text is split at ";" into three list entries.
  dialog.Load("/a;/b;/c");
  auto* list = dialog.findChild<QListWidget*>("lbPathList");
  if (selected >= 0) list->item(selected)->setSelected(true);
  QCOMPARE(dialog.findChild<QPushButton*>("btnMoveUp")->isEnabled(), up);
  QCOMPARE(dialog.findChild<QPushButton*>("btnMoveDown")->isEnabled(), down);
  QCOMPARE(dialog.findChild<QPushButton*>("btnRemovePath")->isEnabled(), remove);
}

void SettingsTest::dialogEditsTheList() {
  ScriptedDialogs dialogs;
  dialogs.folders << "/data/my models";
  ide::TCompilerSettingsDialog dialog(dialogs, nullptr);
  QCOMPARE(dialog.minimumSize(), QSize(360, 310));
  // The quoted program folder is one entry, so the list holds two.
  dialog.Load("\"/prog dir/\";/b");
  auto* list = dialog.findChild<QListWidget*>("lbPathList");
  QCOMPARE(list->count(), 2);

  // Add takes the next folder from the scripted dialog and appends it as entry 2.
  dialog.findChild<QPushButton*>("btnAddPath")->click();
  list->item(2)->setSelected(true);
  dialog.findChild<QPushButton*>("btnMoveUp")->click();
  // Moving up swaps it with /b, and the folder with a blank is written in quotes.
  QCOMPARE(QString::fromStdString(dialog.SearchPathText()), "\"/prog dir/\";\"/data/my models\";/b");
  // The selection follows the moved entry.
  QVERIFY(list->item(1)->isSelected());

  list->item(0)->setSelected(true);
  dialog.findChild<QPushButton*>("btnRemovePath")->click();
  QCOMPARE(QString::fromStdString(dialog.SearchPathText()), "\"/data/my models\";/b");
}

// The date of runs: written only once set (the files of earlier versions stay as they were), read
// back, cleared again; the dialog's OK waits for a real date or an empty field.
void SettingsTest::todayIsKeptOnceSetAndChecked() {
  const QString path = dir_.filePath("today.ini");
  QFile::remove(path);
  ide::SettingsFile file(path.toStdString(), "/p/");
  // With an empty date, the file holds only the two keys, so files written without a date keep
  // their form.
  file.Write({"/a", "M", ""});
  QCOMPARE(QString::fromStdString(Read(path)), QString("[Tarrago]\nDefaultModel=M\nSearchPath=/a\n"));
  file.Write({"/a", "M", "20240229"});
  QCOMPARE(file.Read().today, std::string("20240229"));
  // Writing an empty date removes the stored one.
  file.Write({"/a", "M", ""});
  QCOMPARE(file.Read().today, std::string());

  ScriptedDialogs dialogs;
  ide::TCompilerSettingsDialog dialog(dialogs, nullptr);
  auto* today = dialog.findChild<QLineEdit*>("edToday");
  auto* ok = dialog.findChild<QPushButton*>("btnOK");
  // OK is enabled for an empty field or an eight-digit day that exists, and disabled for a day
  // that does not exist in its year, too few digits, a letter among the digits, and a month out of
  // range.
  const std::pair<const char*, bool> cases[] = {
      {"", true}, {"20240229", true}, {"20230229", false}, {"2024", false}, {"2024013l", false}, {"20241301", false},
  };
  for (const auto& [text, enabled] : cases) {
    today->setText(QString::fromLatin1(text));
    // Each assignment updates OK's state at once, with no other event needed.
    QVERIFY2(ok->isEnabled() == enabled, text);
  }
}

QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
