#pragma once

#include <QString>

#include "U_EDoctoFiscal.h"
#include "U_InstrucaoMontada.h"

// The staged document's key as its child rows filter and copy it.
namespace EDoctoFiscalChave {

// Which key columns a child list filters by, besides taxpayer, establishment, participant,
// period key and staged document code.
enum class TFiltroChave { SemSistema, ComSistema };

// " a.cod_fcontribuinte = '..' and a.cod_festabelecimento = '..' and a.cod_fparticipante = '..'
// and a.flg_docto_fiscal = '..' and a.chv_escrita = n and a.cod_edocto_fiscal = n" (and the
// source system with ComSistema), within the document's tenant; " 1 = 0" without a document;
// appended to a statement being built, its values apart.
void Filtro(TInstrucaoMontada& Instrucao, const TEDoctoFiscal* Docto, const QString& Alias,
            TFiltroChave Filtro);
// A child list's query both ways: Inicio, the key condition (Filtro) and Fim.
TInstrucaoParametrizada Consulta(const QString& Inicio, TClasseNegocio* ObjetoPai,
                                 const QString& Alias, TFiltroChave Filtro,
                                 const QString& Fim = QString());

// The staged document the child object belongs to, or nullptr.
TEDoctoFiscal* Documento(TClasseNegocio* ObjetoPai);

// Copies the document's seven key columns and tenant into the child T (a child row with the
// properties of the key).
template <class T>
void Copiar(const TEDoctoFiscal& Docto, T& Filho) {
    Filho.cod_fcontribuinte = Docto.cod_fcontribuinte;
    Filho.cod_festabelecimento = Docto.cod_festabelecimento;
    Filho.cod_fsistema = Docto.cod_fsistema;
    Filho.cod_fparticipante = Docto.cod_fparticipante;
    Filho.flg_docto_fiscal = Docto.flg_docto_fiscal();
    Filho.chv_escrita = Docto.chv_escrita;
    Filho.cod_edocto_fiscal = Docto.cod_edocto_fiscal;
    Filho.Setcnpj_licenca(Docto.cnpj_licenca());
}

}  // namespace EDoctoFiscalChave
