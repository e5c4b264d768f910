#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

#include "U_TiposBasicos.h"

class TClientDataSet;

// Kinds of field of the in-memory dataset. Values are held as QVariant:
// texts and memos QString; small integers, integers, words and large integers
// qint64; floats double; currencies the exact Currency; booleans bool; dates
// QDate; dates with time QDateTime; blobs QByteArray; a null as a null QVariant.
enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftLargeint,
    ftFloat,
    ftCurrency,
    ftBoolean,
    ftDate,
    ftDateTime,
    ftMemo,
    ftBlob
};

// States of a dataset.
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// A field definition: the structure of one column before the dataset is created.
struct TFieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;       // text length (0 = unlimited)
    int Precision = 0;  // number of decimals of numeric columns
    bool Required = false;
};

// The ordered list of field definitions of a dataset; names compared without regard to case.
class TFieldDefs {
  public:
    // The reference stays valid until the next Add or Clear.
    TFieldDef& Add(const QString& nome, TFieldType tipo, int tamanho = 0, bool obrigatorio = false);
    void Add(const TFieldDef& def);
    void Clear();
    int Count() const { return int(defs_.size()); }
    TFieldDef& operator[](int i) { return defs_[std::size_t(i)]; }
    const TFieldDef& operator[](int i) const { return defs_[std::size_t(i)]; }
    // -1 when absent.
    int IndexOf(const QString& nome) const;
    const TFieldDef* Find(const QString& nome) const;

  private:
    std::vector<TFieldDef> defs_;
};

// One column of an open dataset: its definition, its presentation and typed access to the value
// of the current row. Owned by the dataset (destroyed when it closes); holds no value itself.
class TField {
  public:
    TField(TClientDataSet* dataSet, int indice, const TFieldDef& def);

    TClientDataSet* DataSet() const { return dataSet_; }
    int Index() const { return indice_; }
    const QString& FieldName() const { return def_.Name; }
    TFieldType DataType() const { return def_.DataType; }
    int Size() const { return def_.Size; }
    int Precision() const { return def_.Precision; }
    // Float and currency fields (a currency field is a float field).
    bool IsFloat() const { return def_.DataType == ftFloat || def_.DataType == ftCurrency; }
    // Small integer, integer, word and large integer fields.
    bool IsInteger() const {
        return def_.DataType == ftSmallint || def_.DataType == ftInteger ||
               def_.DataType == ftWord || def_.DataType == ftLargeint;
    }
    // Integer and float fields.
    bool IsNumeric() const { return IsInteger() || IsFloat(); }

    // Presentation. DisplayLabel defaults to the field name.
    QString DisplayLabel() const;
    void SetDisplayLabel(const QString& v) { displayLabel_ = v; }
    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& v);
    const QString& EditFormat() const { return editFormat_; }
    void SetEditFormat(const QString& v) { editFormat_ = v; }
    const QString& EditMask() const { return editMask_; }
    void SetEditMask(const QString& v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    // Width of the field's column in lists, in characters; 0 leaves it to the grid.
    int DisplayWidth() const { return displayWidth_; }
    void SetDisplayWidth(int v);
    // Horizontal alignment of the field's text in lists: the one set, otherwise numbers to the
    // right and everything else to the left.
    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment v);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool Required() const { return required_; }
    void SetRequired(bool v) { required_ = v; }

    // The value of the current row (the edit buffer while editing or inserting).
    bool IsNull() const { return !Value().isValid(); }
    const QVariant& Value() const;
    // The value before the changes in progress: the stored row's while it is being edited, its
    // current value when no edit is pending, and null (no old value) on a row being added.
    const QVariant& OldValue() const;
    // Converts to the field's kind; raises EVorstalError when the value does not fit. Needs the
    // dataset in edit or insert state.
    void SetValue(const QVariant& v);
    void Clear() { SetValue(QVariant()); }

    // Typed reads: a null reads as "", 0, false or the empty date.
    QString AsString() const;
    qint64 AsInteger() const;
    qint64 AsLargeInt() const { return AsInteger(); }
    double AsFloat() const;
    Currency AsCurrency() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const;
    TDateTime AsTDateTime() const { return TDateTime::FromQDateTime(AsDateTime()); }
    bool AsBoolean() const;

    // Typed writes; a text is read in the Brazilian form (decimal comma, dd/mm/yyyy) and an
    // empty text clears the field.
    void SetAsString(const QString& v);
    void SetAsInteger(qint64 v);
    void SetAsLargeInt(qint64 v) { SetAsInteger(v); }
    void SetAsFloat(double v);
    void SetAsCurrency(const Currency& v);
    void SetAsDateTime(const QDateTime& v) { SetValue(QVariant(v)); }
    void SetAsDate(const QDate& v);
    void SetAsTDateTime(const TDateTime& v) { SetValue(QVariant::fromValue(v)); }
    void SetAsBoolean(bool v);

    // Text shown to people: DisplayFormat through the Brazilian FormatFloat / FormatDateTime,
    // EditMask for texts; a null shows "".
    QString DisplayText() const { return TextoExibicao(Value()); }
    // Text for editing: EditFormat when set, otherwise the plain Brazilian text.
    QString Text() const { return TextoEdicao(Value()); }
    void SetText(const QString& v) { SetAsString(v); }

    // The same formatting for any value of this field (views format rows they read in place).
    QString TextoExibicao(const QVariant& valor) const;
    QString TextoEdicao(const QVariant& valor) const;

    // The value converted to the field's kind (what SetValue stores); raises EVorstalError.
    QVariant Converter(const QVariant& v) const;

  private:
    friend class TClientDataSet;

    TClientDataSet* dataSet_;
    int indice_;
    TFieldDef def_;
    QString displayLabel_;
    QString displayFormat_;
    QString editFormat_;
    QString editMask_;
    bool visible_ = true;
    int displayWidth_ = 0;
    Qt::Alignment alignment_;  // empty: by the field's kind
    bool readOnly_ = false;
    bool required_ = false;
};
