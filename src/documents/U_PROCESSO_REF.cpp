#include "U_PROCESSO_REF.h"

#include "U_ConexaoServidor.h"
#include "U_FiltroLicenca.h"

namespace {

QString ConsultaProcessos(const QString& Contribuinte, const QString& Licenca) {
    return QStringLiteral(
               "select * from (select p.idt_processo_ref as chave_combo, "
               "concat(trim(p.num_processo_ref), case p.flg_tipo_processo_ref "
               "when '1' then ' [Judicial] ' when '2' then ' [Administrativo] ' end, "
               "p.des_processo_ref) as DESC_Combo, p.flg_tipo_processo_ref, p.num_processo_ref, "
               "p.num_ident_sec_jud, p.num_ident_vara, p.flg_ind_nat_acao, p.des_dec_jud, "
               "p.dta_sent_jud, p.flg_ativo, p.dta_inativacao, p.flg_ind_orig_proc, "
               "p.flg_ind_aplic_efd from tab_fprocesso_ref p where p.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(Contribuinte) + FiltroLicenca(Licenca, QStringLiteral("p")) +
           QStringLiteral(") processos ");
}

}  // namespace

TPROCESSO_REF::TPROCESSO_REF(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

QString TPROCESSO_REF::SQLComboProcessoRef(const QString& valor, const QString& Contribuinte,
                                           const QString& Licenca) {
    QString padrao = valor.contains(QLatin1Char('%'))
                         ? valor
                         : QStringLiteral("%") + valor + QStringLiteral("%");
    padrao = padrao.trimmed().toUpper();
    return ConsultaProcessos(Contribuinte, Licenca) +
           QStringLiteral("where upper(DESC_Combo) like ") + TConexaoServidor::Texto(padrao) +
           QStringLiteral(" order by num_processo_ref");
}

QString TPROCESSO_REF::SQLComboProcessoRefChave(const QString& valor, const QString& Contribuinte,
                                                const QString& Licenca) {
    bool ok = false;
    const qint64 id = valor.trimmed().toUpper().toLongLong(&ok);
    return ConsultaProcessos(Contribuinte, Licenca) + QStringLiteral("where chave_combo = ") +
           (ok ? QString::number(id) : QStringLiteral("null")) +
           QStringLiteral(" order by num_processo_ref");
}
