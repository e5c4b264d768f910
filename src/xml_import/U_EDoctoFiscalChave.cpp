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
    const QString a = Alias + QLatin1Char('.');
    const auto coluna = [&](const char* Nome) {
        return a + QLatin1String(Nome) + QStringLiteral(" = ");
    };
    Instrucao.Sql(QLatin1Char(' ') + coluna("cod_fcontribuinte"))
        .Texto(Docto->cod_fcontribuinte)
        .Sql(QStringLiteral(" and ") + coluna("cod_festabelecimento"))
        .Texto(Docto->cod_festabelecimento)
        .Sql(QStringLiteral(" and ") + coluna("cod_fparticipante"))
        .Texto(Docto->cod_fparticipante)
        .Sql(QStringLiteral(" and ") + coluna("flg_docto_fiscal"))
        .Texto(Docto->flg_docto_fiscal())
        .Sql(QStringLiteral(" and ") + coluna("chv_escrita"))
        .Numero(Docto->chv_escrita)
        .Sql(QStringLiteral(" and ") + coluna("cod_edocto_fiscal"))
        .Numero(Docto->cod_edocto_fiscal);
    if (Filtro == TFiltroChave::ComSistema)
        Instrucao.Sql(QStringLiteral(" and ") + coluna("cod_fsistema")).Texto(Docto->cod_fsistema);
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
