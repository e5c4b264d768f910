#pragma once

// The ICMS-ST retained on the file's exits, by the state whose ST ledger (E200/E210) takes it:
// VL_ICMS_ST of C190 and C590 of CFOP starting with 5 or 6, under the state of the document's
// participant (the first two digits of its 0150 COD_MUN, the IBGE code of the state), the
// informant's own (0000 UF) for a document without a participant; and VL_ICMS_ST of C791 under
// the state it names. A late document (COD_SIT 01, 07) is no retention of the period: its ST is
// summed apart, for the ledger's extra-apuração debits (DEB_ESP_ST). Cancelled, denied and
// unused numbers (COD_SIT 02 to 05) carry nothing.

#include <QHash>
#include <QString>
#include <QStringList>

namespace VerificacaoEfd {

struct TRegistroOficial;

class TRetencaoStEfd {
  public:
    // Each line of a known record; `legivel` false when its fields could not be read.
    void Registro(const TRegistroOficial& r, const QStringList& campos, bool legivel);

    // The ST retained on the period's exits to `uf`, in cents.
    qint64 Retido(const QString& uf) const { return retido_.value(uf); }
    // The ST of the late exits to `uf`, in cents.
    qint64 Tardio(const QString& uf) const { return tardio_.value(uf); }
    // A record that carries the ST, or says whose it is, could not be read: the sums are not
    // complete.
    bool Ilegivel() const { return ilegivel_; }

  private:
    QString ufInformante_;
    QHash<QString, QString> ufParticipante_;  // COD_PART -> state
    QString codSit_;                          // of the open document
    QString codPart_;
    QHash<QString, qint64> retido_;
    QHash<QString, qint64> tardio_;
    bool ilegivel_ = false;
};

}  // namespace VerificacaoEfd
