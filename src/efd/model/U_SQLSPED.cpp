#include "U_SQLSPED.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "U_DM_Dados.h"
#include "U_VorstalException.h"

namespace SQLSPED {

QString Texto(const QString& Valor) {
    return TDialetoSQL::Texto(Valor);
}

QString Data(TTipoBD TipoBD, const QDate& Data) {
    return TDialetoSQL::DataToSQL(TipoBD, Data);
}

QString Numero(const QString& Valor, const QString& NomeChave) {
    static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9]+$"));
    const QString v = Valor.trimmed();
    if (!numero.match(v).hasMatch())
        throw EVorstalAlert(QStringLiteral("O valor \"%1\" informado em %2 deve ser numérico!")
                                .arg(Valor, NomeChave));
    return v;
}

QString ListaIn(const QSet<QString>& Codigos) {
    if (Codigos.isEmpty())
        return QStringLiteral("(null)");
    QStringList ordem(Codigos.begin(), Codigos.end());
    std::sort(ordem.begin(), ordem.end());
    for (QString& c : ordem)
        c = TDialetoSQL::TratarValorNulo(c, true, false);
    return QStringLiteral("(") + ordem.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString ListaNumeros(const QStringList& Valores, const QString& NomeChave) {
    if (Valores.isEmpty())
        return QStringLiteral("(null)");
    QStringList numeros;
    numeros.reserve(Valores.size());
    for (const QString& v : Valores)
        numeros << Numero(v, NomeChave);
    return QStringLiteral("(") + numeros.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString CodItem(const QString& Alias) {
    return QStringLiteral("lpad(%1.cod_ftipo_ativ_item::text,2,'0') || %1.cod_fproduto").arg(Alias);
}

QString NatBcCred(const QString& Alias) {
    return QStringLiteral(
               "case when coalesce(%1.cod_fnat_bc_cred, '00') in ('', '00') then "
               "null else %1.cod_fnat_bc_cred end")
        .arg(Alias);
}

QString PeriodoDoctoFiscal(const QString& Alias, const QDate& DataInicial, const QDate& DataFinal,
                           TTipoBD TipoBD, bool SomenteEntradaMercadoria) {
    const QString entre = QStringLiteral(" between ") + Data(TipoBD, DataInicial) +
                          QStringLiteral(" and ") + Data(TipoBD, DataFinal);
    const QString outros =
        SomenteEntradaMercadoria
            ? QStringLiteral("%1.flg_docto_fiscal = '2'").arg(Alias)
            : QStringLiteral("%1.flg_docto_fiscal in ('0', '1', '2')").arg(Alias);
    return QStringLiteral("((%1.flg_docto_fiscal = '3' and %1.dta_docto_fiscal").arg(Alias) +
           entre + QStringLiteral(") or (") + outros +
           QStringLiteral(" and %1.dta_ent_sai_exec_serv").arg(Alias) + entre +
           QStringLiteral("))");
}

QString SituacoesValidas(const QString& Alias) {
    return QStringLiteral(" and %1.cod_fsituacao in ('00', '01', '06', '07', '08')").arg(Alias);
}

QString Licenca(const QString& Alias) {
    const QString licenca = DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
    if (licenca.trimmed().isEmpty())
        return QString();
    return QStringLiteral(" and %1.cnpj_licenca = ").arg(Alias) + Texto(licenca);
}

QString Contribuinte(const QString& Alias, const QString& CodContribuinte) {
    return QStringLiteral(" and %1.cod_fcontribuinte = ").arg(Alias) + Texto(CodContribuinte) +
           Licenca(Alias);
}

QString SemMovimento() {
    return QStringLiteral("select * from dual where 1 = 2");
}

const char* const kObservacaoAjustes = "AJDOC";
const char* const kTextoObservacaoAjustes = "Ajustes de documento sem observação cadastrada";

QString ObservacaoAjuste(const QString& Alias) {
    return QStringLiteral(
               "(case when exists (select 1 from tab_observacao_fiscal ob where "
               "ob.cod_fcontribuinte = %1.cod_fcontribuinte and ob.cod_observacao_fiscal::text "
               "= %1.cod_observacao_fiscal")
               .arg(Alias) +
           Licenca(QStringLiteral("ob")) +
           QStringLiteral(") then %1.cod_observacao_fiscal else ").arg(Alias) +
           Texto(QLatin1String(kObservacaoAjustes)) + QStringLiteral(" end)");
}

QString LinhaObservacaoAjustes() {
    return QStringLiteral("select '0460'::text AS REG, ") +
           Texto(QLatin1String(kObservacaoAjustes)) + QStringLiteral("::text AS COD_OBS, ") +
           Texto(QString::fromUtf8(kTextoObservacaoAjustes)) + QStringLiteral("::text AS TXT");
}

QString ObservacoesDeAjustes(const QString& Registro, const QString& CodContribuinte,
                             const QString& Usadas) {
    return QStringLiteral(
               "select w.REG, w.COD_OBS, w.TXT_COMPL from (select z.* from (select distinct on "
               "(o.cod_observacao_fiscal) %1::text AS REG, o.cod_observacao_fiscal::text AS "
               "COD_OBS, o.des_observacao AS TXT_COMPL, o.cod_observacao_fiscal AS ORDEM from "
               "tab_observacao_fiscal o where 1 = 1")
               .arg(Texto(Registro)) +
           Contribuinte(QStringLiteral("o"), CodContribuinte) +
           QStringLiteral(" and o.cod_observacao_fiscal::text in (") + Usadas +
           QStringLiteral(
               ") order by o.cod_observacao_fiscal, o.dta_vigencia_observacao desc) z union all "
               "select ") +
           Texto(Registro) + QStringLiteral("::text, p.COD_OBS, p.TXT, null::numeric from (") +
           LinhaObservacaoAjustes() + QStringLiteral(") p where p.COD_OBS in (") + Usadas +
           QStringLiteral(")) w order by w.ORDEM nulls last");
}

}  // namespace SQLSPED
