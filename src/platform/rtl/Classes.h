#pragma once
// Base objects of the class library: TObject, TComponent (owned components,
// found by name) and the string list.
#include "SysUtils.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// A file of a string list or stream could not be opened or created.
class EStreamError : public Exception {
public:
  using Exception::Exception;
  QString ClassName() const override { return QStringLiteral("EStreamError"); }
};
class EFOpenError : public EStreamError {
public:
  using EStreamError::EStreamError;
  QString ClassName() const override { return QStringLiteral("EFOpenError"); }
};
class EFCreateError : public EStreamError {
public:
  using EStreamError::EStreamError;
  QString ClassName() const override { return QStringLiteral("EFCreateError"); }
};

class TObject {
public:
  virtual ~TObject() = default;
  virtual QString ClassName() const { return QStringLiteral("TObject"); }
};

class TComponent;

// A component's name: a text that tells its component when it is assigned
// (a control names its Qt widget after it, so focus diagnostics and lookups
// by object name find it).
class TComponentName : public QString {
public:
  explicit TComponentName(TComponent* component) : component_(component) {}
  TComponentName(const TComponentName&) = delete;
  TComponentName& operator=(const TComponentName& other) { return *this = static_cast<const QString&>(other); }
  TComponentName& operator=(const QString& name);

private:
  TComponent* component_;
};

// A component belongs to its owner, which frees it.
class TComponent : public TObject {
public:
  explicit TComponent(TComponent* owner = nullptr);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  QString ClassName() const override { return QStringLiteral("TComponent"); }
  TComponentName Name{this};
  int Tag = 0;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int i) const { return components_.at(static_cast<size_t>(i)); }
  // Case-insensitive, as the class library finds components by name.
  TComponent* FindComponent(const QString& name) const;

protected:
  // Name has just been assigned.
  virtual void NameChanged() {}

private:
  friend class TComponentName;
  void insertComponent(TComponent* c) { components_.push_back(c); }
  void removeComponent(TComponent* c);
  TComponent* owner_;
  std::vector<TComponent*> components_;
};

// TStrings/TStringList: the lines of a SQL text, a memo or a list.
class TStringList : public TObject {
public:
  TStringList() = default;
  QString ClassName() const override { return QStringLiteral("TStringList"); }

  int Add(const QString& s);
  void Insert(int index, const QString& s);
  void Delete(int index);
  void Clear();
  int Count() const { return static_cast<int>(lines_.size()); }
  const QString& operator[](int i) const { return lines_.at(i); }
  QString& operator[](int i) { return lines_[i]; }
  QString Strings(int i) const { return lines_.at(i); }
  int IndexOf(const QString& s) const;  // case-insensitive
  // Lines joined with CR LF, each line ended.
  QString Text() const;
  void SetText(const QString& text);
  // Name=Value pairs.
  QString Values(const QString& name) const;
  void SetValues(const QString& name, const QString& value);
  QString Names(int i) const;
  const QStringList& lines() const { return lines_; }
  // The file's lines, read as Windows-1252 (lines end at CR LF, LF or CR).
  // Raises EFOpenError when the file cannot be opened.
  void LoadFromFile(const QString& fileName);
  // Text() written in Windows-1252, every line ended by CR LF. Raises
  // EFCreateError when the file cannot be created, EConvertError for a
  // character Windows-1252 cannot hold (the file is then left untouched).
  void SaveToFile(const QString& fileName) const;
  bool Sorted = false;

  // Called after every change (a dataset closes itself when its SQL changes).
  std::function<void()> OnChange;

private:
  void changed() {
    if (OnChange) OnChange();
  }
  QStringList lines_;
};
using TStrings = TStringList;
