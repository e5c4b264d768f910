#pragma once

#include <QDate>

#include "U_DBEditVorstal.h"

class QCalendarWidget;

// A date editor bound to a field: "dd/mm/aaaa" typed over a mask, or picked from a calendar.
// Clearing the text stores null. A date field gets the date; a date-time field keeps its time of
// day. An incomplete or impossible date is refused when editing ends.
class TDBDateTimeEditVorstal : public TDBEditVorstal {
    Q_OBJECT
  public:
    explicit TDBDateTimeEditVorstal(QWidget* parent = nullptr);
    ~TDBDateTimeEditVorstal() override;

    // The date on screen; null when empty or incomplete.
    QDate Data() const;
    // Puts a date on screen (a null date empties it) and hands it to the field, as typing does.
    void SetData(const QDate& data);
    void Limpar() { SetData(QDate()); }

  protected:
    QString TextoDoCampo(const TField& campo, bool editando) const override;
    void GravarTexto(TField& campo, const QString& texto) override;

  private:
    void AbrirCalendario();

    QCalendarWidget* calendario_ = nullptr;
};
