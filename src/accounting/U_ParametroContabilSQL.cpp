/*
 * Supplies the SQL fragment, lookup and key-copying helpers with which the accounting-parameter
 * classes build queries, label columns and tie child rows to their header. The functions keep no
 * state between calls.
 */
#include "U_ParametroContabilSQL.h"

#include "U_ClasseNegocioFilho.h"
#include "U_Field.h"
#include "U_ParametroContabil.h"

namespace ParametroContabilSQL {

QString ContaFormatada(const QString& Coluna, const QString& Nome) {
    // The outer query must call its table A and have COD_FCONTRIBUINTE and COD_EXERCICIO. Both
    // arguments enter the SQL unquoted, so they have to be plain column names fixed in code.
    return QStringLiteral(
               "(select FNC_CONTA_FORMATADA_POR_TIPO(C.DES_NUM_CONTA_CONTABIL, "
               "C.COD_EXERCICIO_CONTABIL, C.COD_FCONTRIBUINTE, 'tmContaContabil') "
               "from TAB_CONTA_CONTABIL C where C.COD_FCONTRIBUINTE = A.COD_FCONTRIBUINTE "
               "and C.COD_CONTA_CONTABIL = A.") +
           Coluna + QStringLiteral(" and C.COD_EXERCICIO_CONTABIL = A.COD_EXERCICIO) as ") + Nome;
}

QString Descricao(std::initializer_list<std::pair<const char*, const char*>> Tabela,
                  const QString& NomeCampo) {
    // Only the searched name is put in upper case, so table entries must be written that way:
    // "cod_exercicio" finds "COD_EXERCICIO".
    const QString nome = NomeCampo.toUpper();
    for (const auto& [campo, descricao] : Tabela)
        if (nome == QLatin1String(campo))
            return QString::fromUtf8(descricao);
    return QString();
}

bool ColunaDeTipo(const QString& NomeCampo) {
    // The closing underscore matters: COD_CTA_DEB_PIS matches, but the participant's COD_CTA_DEB
    // does not.
    for (const char* prefixo :
         {"COD_HIST_CONTAB_", "DES_HIST_", "COD_CTA_DEB_", "COD_CTA_CRED_", "FLG_ANA_SINT_"})
        if (NomeCampo.startsWith(QLatin1String(prefixo), Qt::CaseInsensitive))
            return true;
    return false;
}

void CopiarChave(TClasseNegocioFilho* Filho, TClasseNegocio* Pai) {
    const auto* cabecalho = qobject_cast<const TParametroContabil*>(Pai);
    if (Filho == nullptr || cabecalho == nullptr)
        return;
    Filho->SetarValorAtributo(QStringLiteral("cod_fcontribuinte"), cabecalho->cod_fcontribuinte);
    Filho->SetarValorAtributo(QStringLiteral("cod_exercicio"), cabecalho->cod_exercicio);
    // An empty tenant in the header leaves the child's own untouched.
    if (!cabecalho->cnpj_licenca().isEmpty())
        Filho->Setcnpj_licenca(cabecalho->cnpj_licenca());
}

void Mostrar(TField* Campo, bool Mostrar) {
    if (Campo != nullptr)
        Campo->SetVisible(Mostrar);
}

}  // namespace ParametroContabilSQL
