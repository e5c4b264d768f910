/*
 * Reads an ECF unit and day from a parent object by attribute name and turns them into an SQL
 * condition. DoPai fills the TDiaECF and Filtro writes it out, so the list classes need not know
 * the parent's type. The selected coupon is carried along but is not part of the condition.
 */
#include "U_DiaECF.h"

#include <QDateTime>
#include <QVariant>

#include "U_ClasseNegocio.h"
#include "U_ConexaoServidor.h"
#include "U_FiltroLicenca.h"

namespace DiaECF {

namespace {

// An attribute the parent lacks yields an invalid QVariant, which DoPai then converts to an empty
// string, 0 or a null date.
QVariant ValorDoPai(TClasseNegocio* Pai, const char* Nome) {
    const QString nome = QString::fromLatin1(Nome);
    return Pai->AtributoExiste(nome) ? Pai->RetornaValorAtributo(nome) : QVariant();
}

}  // namespace

TDiaECF DoPai(TClasseNegocio* Pai) {
    TDiaECF dia;
    if (Pai == nullptr)
        return dia;
    const bool mapa = QLatin1String(Pai->metaObject()->className()) == QLatin1String("TMRCAB");
    dia.Contribuinte = ValorDoPai(Pai, "cod_fcontribuinte").toString();
    dia.Estabelecimento = ValorDoPai(Pai, "cod_festabelecimento").toString();
    dia.NumECF = ValorDoPai(Pai, "num_ecf").toLongLong();
    const QVariant data = ValorDoPai(Pai, mapa ? "dta_movimento" : "dta_reducaoz");
    dia.Data = data.typeId() == QMetaType::QDate ? data.toDate() : data.toDateTime().date();
    dia.CupomSelecionado = ValorDoPai(Pai, "num_coo_sel").toLongLong();
    dia.Licenca = Pai->cnpj_licenca();
    return dia;
}

// The text starts with a space, so it can follow a bare "where"; Conexao is dereferenced and must
// not be null.
QString Filtro(const QString& Alias, const TDiaECF& Dia, TConexaoServidor* Conexao) {
    const QString a = Alias + QLatin1Char('.');
    return QLatin1Char(' ') + a + QStringLiteral("cod_fcontribuinte = ") +
           TConexaoServidor::Texto(Dia.Contribuinte) + QStringLiteral(" and ") + a +
           QStringLiteral("cod_festabelecimento = ") +
           TConexaoServidor::Texto(Dia.Estabelecimento) + QStringLiteral(" and ") + a +
           QStringLiteral("num_ecf = ") + QString::number(Dia.NumECF) + QStringLiteral(" and ") +
           a + QStringLiteral("dta_movto_ecf = ") + Conexao->DataToSQL(Dia.Data) +
           FiltroLicenca(Dia.Licenca, Alias);
}

}  // namespace DiaECF
