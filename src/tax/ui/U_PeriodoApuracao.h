#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

// The chooser of a partial period: the first and last day within the month of a date. Both
// day texts ("1" to "31") are empty when the user cancels.
class TF_PeriodoApuracao : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString PeriodoInicial READ PeriodoInicial)
    Q_PROPERTY(QString PeriodoFinal READ PeriodoFinal)
  public:
    TF_PeriodoApuracao(QWidget* AOwner, const QDate& AData);

    QString PeriodoInicial() const { return FPeriodoInicial; }
    QString PeriodoFinal() const { return FPeriodoFinal; }

    QLabel* lblMesAno = nullptr;
    QComboBox* cmbPeriodoInicial = nullptr;
    QComboBox* cmbPeriodoFinal = nullptr;
    QPushButton* btnConfirmar = nullptr;
    QPushButton* btnCancelar = nullptr;

    // A final day before the initial one is refused with a message and the dialog stays.
    void btnConfirmarClick();
    void btnCancelarClick();

  private:
    QString FPeriodoInicial;
    QString FPeriodoFinal;
};
