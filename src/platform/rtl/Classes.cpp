/*
 * Ownership of components and lists of text lines, built on QString. A TComponent registers with
 * its owner when it is made, and an owner deletes its remaining components, the newest first, when
 * it is destroyed. TStringList keeps its lines in lines_ and calls changed() after each edit. It
 * also offers case-insensitive lookup and name=value access, and loads and saves text through
 * win1252::decode and win1252::encode.
 */
#include "Classes.h"
#include "Win1252.h"
#include <QFile>
#include <algorithm>

TComponentName& TComponentName::operator=(const QString& name) {
  QString::operator=(name);
  // After each assignment the component is told its name changed.
  component_->NameChanged();
  return *this;
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->insertComponent(this);
}

TComponent::~TComponent() {
  // Free owned components last-created first, as the class library does.
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    // owner_ is cleared before delete, so the child's destructor does not call removeComponent on
    // this owner while it is emptying the list.
    c->owner_ = nullptr;
    delete c;
  }
  if (owner_) owner_->removeComponent(this);
}

void TComponent::removeComponent(TComponent* c) {
  // The erase-remove idiom takes out every entry equal to c.
  components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
}

TComponent* TComponent::FindComponent(const QString& name) const {
  for (TComponent* c : components_)
    if (c->Name.compare(name, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

int TStringList::Add(const QString& s) {
  lines_.append(s);
  changed();
  // Returns the index of the line just appended.
  return Count() - 1;
}

void TStringList::Insert(int index, const QString& s) {
  lines_.insert(index, s);
  changed();
}

void TStringList::Delete(int index) {
  lines_.removeAt(index);
  changed();
}

void TStringList::Clear() {
  // Clearing an empty list does not call changed().
  if (lines_.isEmpty()) return;
  lines_.clear();
  changed();
}

int TStringList::IndexOf(const QString& s) const {
  for (int i = 0; i < Count(); ++i)
    if (lines_[i].compare(s, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString TStringList::Text() const {
  QString out;
  for (const QString& l : lines_) {
    out += l;
    // Every line, the last included, ends in CRLF, and an empty list gives an empty string.
    out += QStringLiteral("\r\n");
  }
  return out;
}

void TStringList::SetText(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  lines_ = t.split(QLatin1Char('\n'));
  if (!lines_.isEmpty() && lines_.last().isEmpty() && t.endsWith(QLatin1Char('\n'))) lines_.removeLast();
  if (t.isEmpty()) lines_.clear();
  changed();
}

QString TStringList::Names(int i) const {
  const QString& l = lines_.at(i);
  int eq = l.indexOf(QLatin1Char('='));
  // The name is the text before the first '='; a line without one has an empty name.
  return eq < 0 ? QString() : l.left(eq);
}

QString TStringList::Values(const QString& name) const {
  for (const QString& l : lines_) {
    int eq = l.indexOf(QLatin1Char('='));
    // The value is everything after the first '=', so "a=b=c" under name "a" gives "b=c".
    if (eq >= 0 && l.left(eq).compare(name, Qt::CaseInsensitive) == 0) return l.mid(eq + 1);
  }
  return {};
}

void TStringList::SetValues(const QString& name, const QString& value) {
  for (int i = 0; i < Count(); ++i) {
    int eq = lines_[i].indexOf(QLatin1Char('='));
    if (eq >= 0 && lines_[i].left(eq).compare(name, Qt::CaseInsensitive) == 0) {
      // The line is rebuilt from `name` as passed, so the name's case may change.
      lines_[i] = name + QLatin1Char('=') + value;
      changed();
      return;
    }
  }
  // A name that is not present is appended through Add, which also calls changed().
  Add(name + QLatin1Char('=') + value);
}

void TStringList::LoadFromFile(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
  SetText(win1252::decode(f.readAll()));
}

void TStringList::SaveToFile(const QString& fileName) const {
  const QByteArray bytes = win1252::encode(Text());
  QFile f(fileName);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
  // A short write or a failed flush throws EFCreateError; the file was opened with truncation
  // before the write.
  if (f.write(bytes) != bytes.size() || !f.flush())
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
}
