#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

// A wall time: the date and the time of day as the zone that wrote them shows them, kept in
// UTC's reckoning. A wall time of the machine's own zone may not exist (the midnight daylight
// saving skipped) or may exist twice; in UTC every one exists once, so none is lost or shifted.
// Every date and time the system reads, stores and formats travels as one.
QDateTime DataHoraParede(const QDate& Data, const QTime& Hora = QTime(0, 0));
// The wall time a QDateTime of any kind (local, UTC, offset or zone) shows.
QDateTime DataHoraParede(const QDateTime& Valor);
// "dd/mm/yyyy[ hh:nn[:ss]]" or "yyyy-mm-dd[(T| )hh:nn:ss]" as a wall time; an invalid
// QDateTime for any other text.
QDateTime DataHoraParedeDeTexto(const QString& Texto);

// A moment as days since 30/12/1899; the fraction is the time of day. 0 is the empty date.
class TDateTime {
  public:
    TDateTime() = default;
    explicit TDateTime(double dias) : dias_(dias) {}

    // A null or invalid value gives the empty date.
    static TDateTime FromQDateTime(const QDateTime& v);
    static TDateTime FromQDate(const QDate& v);

    // The wall time (DataHoraParede), rounded to the nearest second; the empty date gives a
    // null QDateTime.
    QDateTime ToQDateTime() const;
    // The empty date gives a null QDate.
    QDate ToQDate() const;

    double Valor() const { return dias_; }
    bool Vazia() const { return dias_ == 0.0; }

    friend bool operator==(const TDateTime& a, const TDateTime& b) { return a.dias_ == b.dias_; }
    friend bool operator!=(const TDateTime& a, const TDateTime& b) { return a.dias_ != b.dias_; }
    friend bool operator<(const TDateTime& a, const TDateTime& b) { return a.dias_ < b.dias_; }
    friend bool operator<=(const TDateTime& a, const TDateTime& b) { return a.dias_ <= b.dias_; }
    friend bool operator>(const TDateTime& a, const TDateTime& b) { return a.dias_ > b.dias_; }
    friend bool operator>=(const TDateTime& a, const TDateTime& b) { return a.dias_ >= b.dias_; }

  private:
    double dias_ = 0.0;
};
using TDate = TDateTime;

// Exact fixed point with four decimals: the value times 10,000 in an int64.
class Currency {
  public:
    static constexpr qint64 Escala = 10000;

    Currency() = default;

    // Nearest ten-thousandth of the double's exact value, ties to even.
    static Currency FromDouble(double v);
    // raw = value * 10000
    static Currency FromRaw(qint64 raw);
    // Brazilian text: "1234,5678", "-0,5"; anything else raises EVorstalError.
    static Currency FromString(const QString& s);

    qint64 Raw() const { return raw_; }
    double ToDouble() const;
    // Decimal comma, no thousands separators, trailing zeros trimmed ("1234,5", "10", "-0,0312").
    QString ToString() const;

    Currency operator-() const { return FromRaw(-raw_); }
    friend Currency operator+(const Currency& a, const Currency& b) {
        return FromRaw(a.raw_ + b.raw_);
    }
    friend Currency operator-(const Currency& a, const Currency& b) {
        return FromRaw(a.raw_ - b.raw_);
    }
    Currency& operator+=(const Currency& b) {
        raw_ += b.raw_;
        return *this;
    }
    Currency& operator-=(const Currency& b) {
        raw_ -= b.raw_;
        return *this;
    }

    // Products and quotients are rounded to four decimals, ties to even.
    friend Currency operator*(const Currency& a, const Currency& b);
    friend Currency operator*(const Currency& a, qint64 b);
    friend Currency operator*(qint64 a, const Currency& b) { return b * a; }
    friend Currency operator*(const Currency& a, double b);
    friend Currency operator*(double a, const Currency& b) { return b * a; }
    // Division by zero raises EVorstalError.
    friend Currency operator/(const Currency& a, const Currency& b);
    friend Currency operator/(const Currency& a, qint64 b);
    friend Currency operator/(const Currency& a, double b);

    friend bool operator==(const Currency& a, const Currency& b) { return a.raw_ == b.raw_; }
    friend bool operator!=(const Currency& a, const Currency& b) { return a.raw_ != b.raw_; }
    friend bool operator<(const Currency& a, const Currency& b) { return a.raw_ < b.raw_; }
    friend bool operator<=(const Currency& a, const Currency& b) { return a.raw_ <= b.raw_; }
    friend bool operator>(const Currency& a, const Currency& b) { return a.raw_ > b.raw_; }
    friend bool operator>=(const Currency& a, const Currency& b) { return a.raw_ >= b.raw_; }

  private:
    qint64 raw_ = 0;
};

Q_DECLARE_METATYPE(TDateTime)
Q_DECLARE_METATYPE(Currency)

// Registers TDateTime and Currency with Qt's meta-type system (safe to call more than once).
void RegistrarTiposBasicos();
