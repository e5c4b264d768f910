/*
 * Puts the database in the state that the day built by TesteArquivoNFP::Dia expects before it is
 * imported. Preparar creates the log mirrors, calls Limpar and then inserts its rows; a test calls
 * Limpar again when it ends. Both work under the taxpayer code from TesteArquivoNFP, so file and
 * rows refer to the same one.
 */
#pragma once

// The taxpayer of the ECF day-file tests on a test connection: its registered establishment,
// units and products by bar code, an earlier Z reduction of its unit 1, and the removal of every
// row of the taxpayer (stored and mirrored) before and after.

#include <QString>
#include <QStringList>

#include "BancoEsquemaTeste.h"
#include "TesteArquivoNFP.h"
#include "U_ConexaoServidor.h"
#include "U_EspelhamentoLog.h"
#include "U_EspelhamentoLogLedravon.h"

namespace TesteImportaNFP {

// Has to equal ArqContribuinte, since Preparar stores the taxpayer's code as the licence of its
// rows.
inline QString Licenca() {
    return QStringLiteral("45111222000190");
}

inline void Limpar(TConexaoServidor& c) {
    const QString contribuinte = TesteArquivoNFP::ArqContribuinte();
    for (const char* t : {"tab_fmovto_ecf", "tab_freducaoz_old", "tab_fecf", "tab_fproduto",
                          "tab_funidade", "tab_festabelecimento"}) {
        // The mirror is cleared before its table, and each delete is its own transaction, so one
        // that fails is rolled back without undoing those already committed.
        for (const QString& tabela :
             {TEspelhamentoLog::NomeTabelaLog(QString::fromLatin1(t)), QString::fromLatin1(t)}) {
            try {
                c.ExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE cod_fcontribuinte = '%2'")
                                  .arg(tabela, contribuinte));
                c.CommitTransaction();
            } catch (const std::exception&) {
                c.RollBackTransaction();
            }
        }
    }
}

// The taxpayer with its mirrors, establishment (unless SemEstabelecimento), units, products and
// the reduction of 10/03/2015 of unit 1 whose last coupon is 340.
inline void Preparar(TConexaoServidor& c, bool SemEstabelecimento = false) {
    const QString k = TesteArquivoNFP::ArqContribuinte();
    const QString e = TesteArquivoNFP::ArqEstabelecimento();
    // Committed before Limpar runs, because a rollback there would take uncommitted mirrors with
    // it.
    TEspelhamentoLogLedravon(&c, k).CriarLogTodas();
    c.CommitTransaction();
    Limpar(c);
    // The taxpayer row may remain from an earlier run, hence the ON CONFLICT; the other rows were
    // just removed. Units precede the products that name them.
    QStringList sql{
        QStringLiteral("INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                       "cnpj_licenca) VALUES ('%1', 'CONTRIBUINTE ECF', '%1') ON CONFLICT DO "
                       "NOTHING"),
        QStringLiteral("INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade) "
                       "VALUES ('%1', 'UN', 'UNIDADE'), ('%1', 'KG', 'QUILO')"),
        QStringLiteral("INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, "
                       "cod_ftipo_ativ_item, des_produto, und_produto, cod_fncm, cod_barras, "
                       "cod_fsistema, cnpj_licenca) VALUES "
                       "('%1', 'P1', 0, 'REFRIGERANTE', 'UN', '22021000', '7891000100103', "
                       "'LEDRAVON01', '%1'), "
                       "('%1', 'P2', 0, 'QUEIJO', 'KG', '04061010', '7891000200200', "
                       "'LEDRAVON01', '%1'), "
                       "('%1', 'P3', 0, 'PAO', 'UN', '19052090', '7891000300307', 'LEDRAVON01', "
                       "'%1')")};
    // The earlier reduction names the establishment, so both are left out together. With it
    // stored, the file continues the sequence: reduction 120 follows 119, and coupon 341 follows
    // 340.
    if (!SemEstabelecimento)
        sql << QStringLiteral(
                   "INSERT INTO tab_festabelecimento (cod_fcontribuinte, "
                   "cod_festabelecimento, nom_estabelecimento, cnpj_licenca) VALUES "
                   "('%1', '%2', 'LOJA CADASTRADA', '%1')")
            << QStringLiteral(
                   "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, "
                   "cod_festabelecimento, num_ecf, dta_reducaoz, num_cro, num_crz, "
                   "num_coo_ini, num_coo_fin, cod_fsistema, cnpj_licenca) VALUES "
                   "('%1', '%2', 1, date '2015-03-10', 2, 119, 300, 340, "
                   "'LEDRAVON01', '%1')");
    // The two-argument arg warns when a text has no %2, so statements that use only the taxpayer
    // get one argument.
    for (const QString& s : sql)
        BancoEsquemaTeste::Executar(c, s.contains(QLatin1String("%2")) ? s.arg(k, e) : s.arg(k));
}

}  // namespace TesteImportaNFP
