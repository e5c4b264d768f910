#pragma once

#include <QString>

#include "U_ConexaoServidor.h"
#include "U_DoctoFiscal.h"
#include "U_FiltroLicenca.h"

// What the complements of a document share: the document's key copied into a child and the
// filter of a child list by that key.
namespace DoctoFiscalFilhoChave {

// Copies the document's seven key columns and tenant into the child T (a complement with the
// properties of the key). The kind is kept when ManterTipo and the child has one.
template <class T>
void Copiar(const TDoctoFiscal& Docto, T& Filho, bool ManterTipo = false) {
    Filho.cod_fcontribuinte = Docto.cod_fcontribuinte;
    Filho.cod_festabelecimento = Docto.cod_festabelecimento;
    Filho.cod_fsistema = Docto.cod_fsistema;
    Filho.cod_fparticipante = Docto.cod_fparticipante;
    if (!ManterTipo || Filho.flg_docto_fiscal.isEmpty())
        Filho.flg_docto_fiscal = Docto.flg_docto_fiscal();
    Filho.chv_escrita = Docto.chv_escrita;
    Filho.cod_fdocto_fiscal = Docto.cod_fdocto_fiscal;
    if (!Docto.cnpj_licenca().isEmpty())
        Filho.Setcnpj_licenca(Docto.cnpj_licenca());
}

// " a.cod_fcontribuinte = ... and a.flg_docto_fiscal = ..." over the document's key, with the
// source system only when ComSistema, within the document's tenant.
inline QString Filtro(const TDoctoFiscal* Docto, const QString& Alias, bool ComSistema) {
    const auto t = [](const QString& v) { return TConexaoServidor::Texto(v); };
    const QString a = Alias + QLatin1Char('.');
    if (Docto == nullptr)
        return QStringLiteral(" 1 = 0");
    QString f = QLatin1Char(' ') + a + QStringLiteral("cod_fcontribuinte = ") +
                t(Docto->cod_fcontribuinte) + QStringLiteral(" and ") + a +
                QStringLiteral("cod_festabelecimento = ") + t(Docto->cod_festabelecimento) +
                QStringLiteral(" and ") + a + QStringLiteral("cod_fparticipante = ") +
                t(Docto->cod_fparticipante) + QStringLiteral(" and ") + a +
                QStringLiteral("flg_docto_fiscal = ") + t(Docto->flg_docto_fiscal()) +
                QStringLiteral(" and ") + a + QStringLiteral("chv_escrita = ") +
                QString::number(Docto->chv_escrita) + QStringLiteral(" and ") + a +
                QStringLiteral("cod_fdocto_fiscal = ") + QString::number(Docto->cod_fdocto_fiscal);
    if (ComSistema)
        f += QStringLiteral(" and ") + a + QStringLiteral("cod_fsistema = ") +
             t(Docto->cod_fsistema);
    return f + FiltroLicenca(Docto->cnpj_licenca(), Alias);
}

// The same filter written into a statement being built, its values apart.
inline void Filtro(TInstrucaoMontada& Instrucao, const TDoctoFiscal* Docto, const QString& Alias,
                   bool ComSistema) {
    if (Docto == nullptr) {
        Instrucao.Sql(QStringLiteral(" 1 = 0"));
        return;
    }
    const QString a = QLatin1Char(' ') + Alias + QLatin1Char('.');
    Instrucao.Sql(a + QStringLiteral("cod_fcontribuinte = "))
        .Texto(Docto->cod_fcontribuinte)
        .Sql(QStringLiteral(" and") + a + QStringLiteral("cod_festabelecimento = "))
        .Texto(Docto->cod_festabelecimento)
        .Sql(QStringLiteral(" and") + a + QStringLiteral("cod_fparticipante = "))
        .Texto(Docto->cod_fparticipante)
        .Sql(QStringLiteral(" and") + a + QStringLiteral("flg_docto_fiscal = "))
        .Texto(Docto->flg_docto_fiscal())
        .Sql(QStringLiteral(" and") + a + QStringLiteral("chv_escrita = "))
        .Numero(Docto->chv_escrita)
        .Sql(QStringLiteral(" and") + a + QStringLiteral("cod_fdocto_fiscal = "))
        .Numero(Docto->cod_fdocto_fiscal);
    if (ComSistema)
        Instrucao.Sql(QStringLiteral(" and") + a + QStringLiteral("cod_fsistema = "))
            .Texto(Docto->cod_fsistema);
    FiltroLicenca(Instrucao, Docto->cnpj_licenca(), Alias);
}

}  // namespace DoctoFiscalFilhoChave
