#pragma once

#include <QDialog>
#include <QList>

#include "U_CertificadoArquivo.h"

class QTableWidget;

// "Lista Certificados": the certificates of the certificate folder that carry a CNPJ, one row
// each with its serial number, holder, CNPJ, validity (red once expired), issuer and (hidden)
// subject name. A double click chooses the row.
class TF_CadCertificadoLista : public QDialog {
    Q_OBJECT
  public:
    explicit TF_CadCertificadoLista(QWidget* parent = nullptr);

    // One row per certificate with a CNPJ, in the list's order.
    void Preencher(const QList<TInfoCertificado>& Certificados);

    QTableWidget* SG_Certificados = nullptr;
};
