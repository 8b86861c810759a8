// ScriptedDialogs: a UserDialogs that answers from prepared lists and records what it was asked.
#pragma once

#include "shell/UserDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class ScriptedDialogs : public ide::UserDialogs {
public:
  // Answers, file names and folders are taken from the front; an empty list answers Cancel or "".
  QList<ide::Answer> answers;
  QStringList openFileNames;
  QStringList saveFileNames;
  QStringList folders;
  bool urlOpens = true;

  QStringList questions;  // "title: text"
  QStringList informs;    // "title: text"
  QStringList warnings;   // "title: text"
  QStringList errors;
  QList<ide::FileDialogRequest> fileRequests;
  QList<QUrl> openedUrls;

  ide::Answer Ask(QWidget*, const QString& title, const QString& text, const QList<ide::Answer>&) override {
    questions << title + QStringLiteral(": ") + text;
    return answers.isEmpty() ? ide::Answer::Cancel : answers.takeFirst();
  }
  void Inform(QWidget*, const QString& title, const QString& text) override {
    informs << title + QStringLiteral(": ") + text;
  }
  void Warn(QWidget*, const QString& title, const QString& text) override {
    warnings << title + QStringLiteral(": ") + text;
  }
  void ShowError(QWidget*, const QString& message) override { errors << message; }
  QString OpenFileName(QWidget*, const ide::FileDialogRequest& request) override {
    fileRequests << request;
    return openFileNames.isEmpty() ? QString() : openFileNames.takeFirst();
  }
  QString SaveFileName(QWidget*, const ide::FileDialogRequest& request) override {
    fileRequests << request;
    return saveFileNames.isEmpty() ? QString() : saveFileNames.takeFirst();
  }
  QString ExistingFolder(QWidget*, const QString&) override {
    return folders.isEmpty() ? QString() : folders.takeFirst();
  }
  bool OpenUrl(const QUrl& url) override {
    openedUrls << url;
    return urlOpens;
  }
};
