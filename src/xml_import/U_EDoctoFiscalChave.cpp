#include "U_EDoctoFiscalChave.h"

#include "U_ConexaoServidor.h"
#include "U_EDoctoFiscal.h"
#include "U_FiltroLicenca.h"

namespace EDoctoFiscalChave {

void Filtro(TInstrucaoMontada& Instrucao, const TEDoctoFiscal* Docto, const QString& Alias,
            TFiltroChave Filtro) {
    if (Docto == nullptr) {
        Instrucao.Sql(QStringLiteral(" 1 = 0"));
        return;
    }
    // Each condition written in pieces where it goes, without a text of its own.
    const auto coluna = [&](QLatin1String Antes, const char* Nome) -> TInstrucaoMontada& {
        return Instrucao.Sql(Antes)
            .Sql(Alias)
            .Sql(QLatin1String("."))
            .Sql(QLatin1String(Nome))
            .Sql(QLatin1String(" = "));
    };
    const QLatin1String e(" and ");
    coluna(QLatin1String(" "), "cod_fcontribuinte").Texto(Docto->cod_fcontribuinte);
    coluna(e, "cod_festabelecimento").Texto(Docto->cod_festabelecimento);
    coluna(e, "cod_fparticipante").Texto(Docto->cod_fparticipante);
    coluna(e, "flg_docto_fiscal").Texto(Docto->flg_docto_fiscal());
    coluna(e, "chv_escrita").Numero(Docto->chv_escrita);
    coluna(e, "cod_edocto_fiscal").Numero(Docto->cod_edocto_fiscal);
    if (Filtro == TFiltroChave::ComSistema)
        coluna(e, "cod_fsistema").Texto(Docto->cod_fsistema);
    FiltroLicenca(Instrucao, Docto->cnpj_licenca(), Alias);
}

TInstrucaoParametrizada Consulta(const QString& Inicio, TClasseNegocio* ObjetoPai,
                                 const QString& Alias, TFiltroChave Filtro, const QString& Fim) {
    TInstrucaoMontada instrucao;
    instrucao.Sql(Inicio);
    EDoctoFiscalChave::Filtro(instrucao, Documento(ObjetoPai), Alias, Filtro);
    instrucao.Sql(Fim);
    return instrucao.Instrucao();
}

TEDoctoFiscal* Documento(TClasseNegocio* ObjetoPai) {
    return qobject_cast<TEDoctoFiscal*>(ObjetoPai);
}

}  // namespace EDoctoFiscalChave
