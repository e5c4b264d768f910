#pragma once

// Every code a record uses is declared in block 0: participants (COD_PART and the other
// participant fields) in 0150, units (UNID, UNID_INV, UNID_CONV) in 0190, items (COD_ITEM and
// the other item fields) in 0200, complementary information (COD_INF) in 0450 and observations
// (COD_OBS) in 0460. In EFD Contribuições a code used by an establishment's records (those of
// its A010, C010, D010, F010 and the registers under its 0140) is declared under that
// establishment's 0140; a record of no establishment (block 1) may name a code declared under
// any. Each code used without its declaration is a finding on the line that uses it. Units
// are matched regardless of case ("Un" is the "UN" of 0190), as the official validator does.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "U_LeiauteOficialEfd.h"

namespace VerificacaoEfd {

class TCodigosDeclarados {
  public:
    using TFalta = std::function<void(int linha, const QString& registro, const QString& texto)>;

    // Each line of a known record whose fields match the layout.
    void Registro(int linha, const TRegistroOficial& r, const QStringList& campos);
    // The end of the file: each code used is looked up among those declared, each one missing
    // reported to `falta`.
    void Encerrar(const TFalta& falta);

  private:
    enum TTipo { tcParticipante, tcUnidade, tcItem, tcInformacao, tcObservacao, tcQuantos };
    struct TUso {
        int linha = 0;
        QString registro;
        QString campo;
        QString codigo;
        QString estabelecimento;  // empty: a record of no establishment
        TTipo tipo = tcItem;
    };

    // The kind of code field `nome` holds, tcQuantos when it holds none.
    static TTipo TipoDoCampo(const QString& nome);
    // The code as declarations and uses are matched: a unit in capitals, any other as written.
    static QString Chave(TTipo tipo, const QString& codigo);
    bool Declarado(const TUso& uso) const;

    QString estabelecimento_;
    // Per kind: the codes declared under each establishment ("" in EFD ICMS/IPI), and under any.
    QHash<QString, QSet<QString>> declarados_[tcQuantos];
    QSet<QString> emQualquer_[tcQuantos];
    QList<TUso> usos_;
};

}  // namespace VerificacaoEfd
