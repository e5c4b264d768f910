#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TComboValores;

// Asks for the kind of EFD file sent (original "0" or rectifying "1") and the receipt of its
// submission (41 characters, upper case). "&Gravar" is enabled only while a kind is chosen and
// the receipt has exactly 41 characters.
class TF_ProtocoloEnvio : public QDialog {
    Q_OBJECT
  public:
    TF_ProtocoloEnvio(QWidget* parent, const QString& TipoEscrituracao, const QString& Recibo);

    // The chosen kind's code (empty without a choice) and the receipt typed.
    QString TipoEscrituracao() const;
    QString Recibo() const;

    QLabel* L_TituloForm = nullptr;
    TComboValores* cbxTipoEscrituracao = nullptr;
    QLineEdit* edtProtocolo = nullptr;
    QPushButton* BB_Gravar = nullptr;
    QPushButton* BB_Fechar = nullptr;

  private:
    void HabilitarGravar();
};

// Shows the dialog modally, preset with both values. Saved: the values edited; closed: kind "2"
// and an empty receipt.
void InformarProtocoloEnvio(QString& TipoEscrituracao, QString& Recibo);
