/*
 * Guards the daily reduction of an ECF unit by its fiscal period and keeps the day's coupon items
 * in step with it. Reading and validating both load the period from taxpayer, establishment and
 * date, and validation refuses a closed one. Once that is done, ProcessarFilhos either deletes the
 * day's items by SQL or writes the item list. Both child lists are created on first request, so
 * the methods here test the pointers directly: calling an accessor would create the list.
 */
#include "U_ReducaoZ.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_CupomECF.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_MovtoECF.h"
#include "U_TiposBasicos.h"
#include "U_VorstalException.h"

TReducaoZ::TReducaoZ(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {
    // The reduction and its items are written, or deleted, together.
    FFlgControlaTransacao = true;
}

TReducaoZ::~TReducaoZ() = default;

void TReducaoZ::CriarObjetosFilhos() {
    // The lists are made when first asked for (ListaDoctoECFCupom, ListaDoctoECFCupomItens).
}

// The pointer is mutable so that a const getter can fill it, and the const_cast is needed because
// the list takes this object as a non-const parent. Later calls return the same list until
// DestruirObjetosFilhos drops it.
TListaFilhos* TReducaoZ::ListaDoctoECFCupom() const {
    if (FListaDoctoECFCupom == nullptr) {
        auto* self = const_cast<TReducaoZ*>(this);
        FListaDoctoECFCupom =
            new TListaFilhos(FConexaoServidor, nullptr, &TCupomECF::staticMetaObject, self, self);
    }
    return FListaDoctoECFCupom;
}

TListaFilhos* TReducaoZ::ListaDoctoECFCupomItens() const {
    if (FListaDoctoECFCupomItens == nullptr) {
        auto* self = const_cast<TReducaoZ*>(this);
        FListaDoctoECFCupomItens =
            new TListaFilhos(FConexaoServidor, nullptr, &TMovtoECF::staticMetaObject, self, self);
    }
    return FListaDoctoECFCupomItens;
}

// Resetting the pointers allows a second call, since deleting null does nothing, and lets the
// accessors build new lists afterwards.
void TReducaoZ::DestruirObjetosFilhos() {
    delete FListaDoctoECFCupomItens;
    FListaDoctoECFCupomItens = nullptr;
    delete FListaDoctoECFCupom;
    FListaDoctoECFCupom = nullptr;
}

void TReducaoZ::Ler() {
    // The row must be read first: the period lookup uses the date and keys it fills.
    TClasseNegocioEscrita::Ler();
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_reducaoz);
}

// The counters are checked first, then the date, then the period, and the first failure raises.
// The date has to pass before it is used to find the period.
void TReducaoZ::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    if (num_cro <= 0)
        throw EVorstalError(QStringLiteral(
            "O valor do CRO (Posição do Contador de Reinício de Operação) deve ser maior que 0 "
            "(zero)."));
    if (num_crz <= 0)
        throw EVorstalError(QStringLiteral(
            "O valor do CRZ (Posição do Contador de Redução Z) deve ser maior que 0 (zero)."));
    if (num_coo_fin <= 0)
        throw EVorstalError(QStringLiteral(
            "O valor do NUM_COO_FIN (Número do Contador de Ordem de Operação do último documento "
            "emitido no dia (Número do COO na Redução Z)) deve ser maior que 0 (zero)."));
    // 30 December 1899 is day zero of the Delphi date type, so an empty date stored as 0 arrives
    // as that day and is treated as missing.
    if (!dta_reducaoz.isValid() || dta_reducaoz == QDate(1899, 12, 30))
        throw EVorstalError(QStringLiteral("A data da redução é de preenchimento Obrigatório!"));
    // Loaded again here because the date or keys may have changed since the last read; otherwise
    // the test would judge the wrong period.
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_reducaoz);
    if (!flgEscreveFiscal())
        throw EVorstalError(QStringLiteral(
            "A data informada no documento pertence a um período fechado - Operação não "
            "Autorizada!"));
    // Set only on an insert, so changing a reduction that came from elsewhere keeps its recorded
    // origin.
    if (FTipoOperacao == toInclusao)
        cod_fsistema = QStringLiteral("LEDRAVON01");
}

void TReducaoZ::ProcessarFilhos() {
    if (FTipoOperacao == toExclusao) {
        ExcluirItensDoDia();
        // Returning here keeps the item list from writing rows back for the day just emptied.
        return;
    }
    // A null list was never requested, so there are no items to write.
    if (FListaDoctoECFCupomItens != nullptr)
        FListaDoctoECFCupomItens->GravarFilhos();
}

void TReducaoZ::ExcluirItensDoDia() {
    // The item list holds only the selected coupon's items; the whole day goes with the
    // reduction, so that no coupon of it is left without its reduction.
    FConexaoServidor->ExecutarSQL(
        QStringLiteral("delete from tab_fmovto_ecf where cod_fcontribuinte = ") +
        TConexaoServidor::Texto(cod_fcontribuinte) +
        QStringLiteral(" and cod_festabelecimento = ") +
        TConexaoServidor::Texto(cod_festabelecimento) + QStringLiteral(" and num_ecf = ") +
        QString::number(num_ecf) + QStringLiteral(" and dta_movto_ecf = ") +
        FConexaoServidor->DataToSQL(dta_reducaoz) + FiltroLicenca(cnpj_licenca()));
    // The statement above bypasses the lists, so those that exist are emptied to match the table.
    if (FListaDoctoECFCupomItens != nullptr)
        FListaDoctoECFCupomItens->LimparFilho();
    if (FListaDoctoECFCupom != nullptr)
        FListaDoctoECFCupom->LimparFilho();
}

void TReducaoZ::CarregarFiltroInconsistencia(
    const TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal) {
    TClasseNegocioEscrita::CarregarFiltroInconsistencia(AFiltroInconsistenciaFiscal);
    cod_fcontribuinte = AFiltroInconsistenciaFiscal.CodFcontribuinte;
    cod_festabelecimento = AFiltroInconsistenciaFiscal.CodFestabelecimento;
    bool ok = false;
    // The filter carries the ECF code as text: " 12 " gives 12, while an empty or non-numeric
    // value gives 0.
    const qint64 ecf = AFiltroInconsistenciaFiscal.FlgDoctoFiscal.trimmed().toLongLong(&ok);
    num_ecf = ok ? ecf : 0;
    dta_reducaoz = AFiltroInconsistenciaFiscal.DtaDoctoFiscal.date();
    // The filter's general fields are reused here: its document code carries the CRZ and its
    // period key the CRO.
    num_crz = AFiltroInconsistenciaFiscal.CodFDoctoFiscal;
    num_cro = AFiltroInconsistenciaFiscal.ChvEscrita;
    Ler();
}

void TReducaoZ::TotalizarCupom() {
    Tnum_itens = 0;
    // The sums stay in Currency and become double only at the end, so repeated additions do not
    // build up binary rounding as 0.1 + 0.2 does in double.
    Currency item, desconto, acrescimo, pis, cofins, icms, cancelado;
    if (FListaDoctoECFCupomItens != nullptr) {
        TClientDataSet* ds = FListaDoctoECFCupomItens->DataSetControle();
        const auto valor = [ds](const char* nome) {
            return Currency::FromDouble(ds->FieldByName(QString::fromLatin1(nome))->AsFloat());
        };
        // Keeps attached controls from following the cursor through every row. It must be paired
        // with EnableControls, which is why the catch block restores them before rethrowing.
        ds->DisableControls();
        try {
            const TField* manutencao = ds->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"));
            for (ds->First(); !ds->Eof(); ds->Next()) {
                // Rows marked "E" are awaiting deletion and count for nothing: items of 10.00 and
                // 5.50 plus a marked one of 2.00 give 2 items and a total of 15.50.
                if (manutencao->AsString() == QLatin1String("E"))
                    continue;
                ++Tnum_itens;
                item += valor("VLR_ITEM");
                desconto += valor("VLR_DESCONTO");
                acrescimo += valor("VLR_ACRESCIMO");
                pis += valor("VLR_PIS");
                cofins += valor("VLR_COFINS");
                icms += valor("VLR_ICMS");
                cancelado += valor("VLR_CANCELADO");
            }
        } catch (...) {
            ds->EnableControls();
            throw;
        }
        ds->EnableControls();
    }
    Tvlr_item = item.ToDouble();
    Tvlr_desconto = desconto.ToDouble();
    Tvlr_acrescimo = acrescimo.ToDouble();
    Tvlr_pis = pis.ToDouble();
    Tvlr_cofins = cofins.ToDouble();
    Tvlr_icms = icms.ToDouble();
    Tvlr_cancelado = cancelado.ToDouble();
}
