// The spreading of what the user decided for the integrated document to the same supplier's
// other staged documents: item taxation, DIFAL adjustment rows and complementary information.

#include <QList>

#include "U_AlivioMemoria.h"
#include "U_CalculoIPI.h"
#include "U_CalculoImposto.h"
#include "U_CalculoPISCOFINS.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EDoctoFiscal.h"
#include "U_EDoctoFiscalItem.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_IntegracaoStaging.h"
#include "U_ListaFilhos.h"
#include "U_RecalculoItem.h"
#include "U_RetornaUltimaTransacao.h"
#include "U_VorstalException.h"
#include "U_eDoctoFiscalAjICMS.h"
#include "U_eDoctoFiscalInfCompl.h"

namespace {

const QString kSistemaReplicacao = QStringLiteral("Volmerik");
// The supplier's CST codes that make it a Simples Nacional participant for the DIFAL.
const QStringList kCstParticipanteSN = {
    QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("201"),
    QStringLiteral("202"), QStringLiteral("203"), QStringLiteral("300"), QStringLiteral("400"),
    QStringLiteral("500"), QStringLiteral("900")};

QString TextoReplica(TClientDataSet& ds, const char* Campo) {
    return ds.FieldByName(QLatin1String(Campo))->AsString();
}

// The value travels as the field's own variant rather than as text. Destino has to be in edit
// mode, so the calls sit between Edit and Post. CampoOrigem is given only where the two names
// differ, as with des_complementar, which is filled from des_ixprod.
void CopiarCampoReplica(TClientDataSet& Origem, TClientDataSet& Destino, const char* Campo,
                        const char* CampoOrigem = nullptr) {
    Destino.FieldByName(QLatin1String(Campo))
        ->SetValue(Origem.FieldByName(QLatin1String(CampoOrigem != nullptr ? CampoOrigem : Campo))
                       ->Value());
}

}  // namespace

// Works in two nested loops: each item of the integrated document serves as the model, and
// ListaItensAReplicar finds the staged rows that follow it. Each row is overwritten, recalculated
// in the client dataset and then saved through item. FDoctoFiscal must be set with its item list
// loaded. No exception is caught here, so a row that fails to save ends the run before
// ReplicaAjsFiscais.
void TIntegracaoStaging::ReplicaTributacao() {
    TCalculoImposto icms(FConexaoServidor);
    TCalculoIPI ipi(FConexaoServidor);
    TCalculoPISCOFINS piscofins(FConexaoServidor);
    auto item = TClasseNegocio::Novo<TEDoctoFiscalItem>(FConexaoServidor, nullptr);
    item->Replicando = true;
    item->SetFlgControlaTransacao(true);
    item->Setcnpj_licenca(FDoctoFiscal->cnpj_licenca());
    const bool cte = FDoctoFiscal->flg_docto_fiscal() == QLatin1String("6");

    TClientDataSet& fonte = *FDoctoFiscal->ListaEDoctoFiscalItem()->DataSetControle();
    for (fonte.First(); !fonte.Eof(); fonte.Next()) {
        // These fields are the search criteria ListaItensAReplicar builds its query from. The same
        // object is later loaded with each target row for saving, so they have to be set again for
        // every model item.
        item->cod_edocto_fiscal =
            fonte.FieldByName(QStringLiteral("cod_edocto_fiscal"))->AsInteger();
        item->cod_festabelecimento = TextoReplica(fonte, "cod_festabelecimento");
        item->cod_fcontribuinte = TextoReplica(fonte, "cod_fcontribuinte");
        item->cod_fparticipante = TextoReplica(fonte, "cod_fparticipante");
        item->cod_fcfop_dif = fonte.FieldByName(QStringLiteral("cod_fcfop_dif"))->AsInteger();
        item->cod_fcst_icms_dif = TextoReplica(fonte, "cod_fcst_icms_dif");
        TClientDataSet alvos;
        FConexaoServidor->AbrirSQL(item->ListaItensAReplicar(TextoReplica(fonte, "cod_icprod")),
                                   alvos);
        Status(QStringLiteral("Validando Itens..."));
        const int total = alvos.RecordCount();
        // The total is sent once for each model item; the calls inside the loop pass -1 in its
        // place and carry only the count.
        Posicao(FProgresso.Processamento, total, 0);
        int n = 0;
        for (alvos.First(); !alvos.Eof(); alvos.Next()) {
            ++n;
            Rotulo(FProgresso.Processamento,
                   QStringLiteral("Item %1 de %2\n(Itens de NF na Bandeja)")
                       .arg(QString::number(n), QString::number(total)));
            Posicao(FProgresso.Processamento, -1, n);
            alvos.Edit();
            CopiarCampoReplica(fonte, alvos, "des_complementar", "des_ixprod");
            // A replacement product code on the model wins over its ordinary one. It is trimmed
            // first: " 77 " gives "77", while a field of blanks counts as empty and leaves
            // cod_fproduto in use.
            const QString novo = TextoReplica(fonte, "cod_fproduto_novo").trimmed();
            alvos.FieldByName(QStringLiteral("cod_fproduto"))
                ->SetAsString(novo.isEmpty() ? TextoReplica(fonte, "cod_fproduto") : novo);
            // Only the unit, codes and rates come from the model; no base or amount is in the
            // list, so those stay the target's own. The copy has to precede the recalculations
            // below, which test and use the codes now in the row.
            for (const char* campo :
                 {"und_item", "cod_fcfop", "cod_fcst_icms", "cod_fcst_ipi", "cod_fcst_pis",
                  "cod_fcst_cofins", "alq_ipi", "alq_pis", "alq_cofins", "alq_icms", "alq_icms_st"})
                CopiarCampoReplica(fonte, alvos, campo);
            // A tax whose code the model leaves blank is not recomputed: the calculators refuse
            // a code that is not a number.
            if (RecalculoItem::CstInformado(TextoReplica(alvos, "cod_fcst_ipi")))
                RecalculoItem::IPI(ipi, alvos, kSistemaReplicacao, 0);
            if (RecalculoItem::CstInformado(TextoReplica(alvos, "cod_fcst_icms")))
                RecalculoItem::ICMS(icms, alvos, kSistemaReplicacao);
            // The rate differential is worked out for anything but a CT-e. The entry CST and the
            // CFOP are the model's, while the base, the rates and the present difference are read
            // from the target row.
            if (!cte) {
                const QString cstEnt = TextoReplica(fonte, "cod_fcst_icms_dif");
                icms.SetCFOP(TextoReplica(fonte, "cod_fcfop"));
                icms.SetCstEnt(cstEnt);
                icms.SetBaseDiferencial(
                    alvos.FieldByName(QStringLiteral("vlr_base_calc_icms_dif"))->AsFloat());
                // Read after the copy and the ICMS recalculation, so this is the rate the row
                // holds now and not the one it was stored with.
                icms.SetAlqInterna(alvos.FieldByName(QStringLiteral("alq_icms"))->AsFloat());
                // The match is on the whole trimmed code: "102 " counts as a Simples Nacional
                // participant, "00" does not.
                icms.SetParticipanteSN(kCstParticipanteSN.contains(cstEnt.trimmed()));
                icms.SetCstProduto(TextoReplica(alvos, "cod_fcst_icms"));
                icms.CalculaDiferencial(
                    FDoctoFiscal->cod_festabelecimento, FDoctoFiscal->cod_fparticipante,
                    alvos.FieldByName(QStringLiteral("alq_icms_dif"))->AsFloat(),
                    alvos.FieldByName(QStringLiteral("vlr_icms_dif"))->AsFloat());
                // The window's document is asked about the product only when the differential is
                // positive, because the && stops at the first false condition.
                if (icms.Diferencial() > 0 && FObjetoNegocio->VerificaAjusteDiferencialItem(
                                                  TextoReplica(alvos, "cod_fproduto")))
                    alvos.FieldByName(QStringLiteral("des_log_msg"))
                        ->SetAsString(
                            QStringLiteral("Necessário lançar Ajuste de Diferencial de Alíquota!"));
            }
            // The PIS code alone decides for both contributions, since one call works out PIS and
            // COFINS with the rates now in the row.
            if (RecalculoItem::CstInformado(TextoReplica(alvos, "cod_fcst_pis")))
                RecalculoItem::PISCOFINS(piscofins, alvos, kSistemaReplicacao,
                                         alvos.FieldByName(QStringLiteral("alq_pis"))->AsFloat(),
                                         alvos.FieldByName(QStringLiteral("alq_cofins"))->AsFloat(),
                                         true, true);
            CopiarCampoReplica(fonte, alvos, "flg_nat_frete");
            CopiarCampoReplica(fonte, alvos, "cod_fnat_bc_cred");
            // The model's message fills the row only when it has none, so the differential warning
            // set above, or a message the row already carried, is not overwritten.
            if (TextoReplica(alvos, "des_log_msg").isEmpty())
                CopiarCampoReplica(fonte, alvos, "des_log_msg");
            // The row is posted before the object loads it, so that Alterar saves the recalculated
            // values.
            alvos.Post();
            item->DataSetToAtributo(&alvos);
            item->Alterar();
            AlivioMemoria::Aliviar();
            ProcessarEventos();
        }
        AlivioMemoria::Aliviar();
    }
    Posicao(FProgresso.Processamento, -1, 0);
    // Runs for a CT-e too, and also when the document had no items.
    ReplicaAjsFiscais();
    Rotulo(FProgresso.Processamento, QStringLiteral("()"));
    Status(QStringLiteral("Status ()"));
}

// Takes from the integrated document's ICMS adjustments those with the differential's code. For
// each, ValoresDiferencial2 supplies the rows for that product, taxpayer, establishment and
// supplier; the model's observation, dates and texts are laid over them before saving.
void TIntegracaoStaging::ReplicaAjsFiscais() {
    TCalculoImposto icms(FConexaoServidor);
    auto ajuste = TClasseNegocio::Novo<TeDoctoFiscalAjICMS>(FConexaoServidor, nullptr);
    ajuste->Replicando = true;
    ajuste->SetFlgControlaTransacao(true);
    ajuste->Setcnpj_licenca(FDoctoFiscal->cnpj_licenca());
    const QString codigo = icms.AjusteDiferencial();

    TClientDataSet& fonte = *FDoctoFiscal->ListaEAjustesICMS()->DataSetControle();
    // An empty code ends the loop before its first pass. Without that test, an adjustment whose
    // own code is blank would compare equal to it and be replicated.
    for (fonte.First(); !codigo.isEmpty() && !fonte.Eof(); fonte.Next()) {
        if (TextoReplica(fonte, "cod_ajuste_icms") != codigo)
            continue;
        TClientDataSet linhas;
        FConexaoServidor->AbrirSQL(
            icms.ValoresDiferencial2(TextoReplica(fonte, "cod_fproduto"),
                                     TextoReplica(fonte, "cod_fcontribuinte"),
                                     TextoReplica(fonte, "cod_festabelecimento"),
                                     TextoReplica(fonte, "cod_fparticipante")),
            linhas);
        Status(QStringLiteral("Validando Diferencial..."));
        const int total = linhas.RecordCount();
        Posicao(FProgresso.Processamento, total, 0);
        int n = 0;
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            ++n;
            Rotulo(FProgresso.Processamento,
                   QStringLiteral("Item %1 de %2").arg(QString::number(n), QString::number(total)));
            Posicao(FProgresso.Processamento, -1, n);
            linhas.Edit();
            linhas.FieldByName(QStringLiteral("cod_ajuste_icms"))->SetAsString(codigo);
            for (const char* campo :
                 {"cod_observacao_fiscal", "dta_vigencia_ajuste", "dta_vigencia_obs",
                  "cod_ftipo_ativ_item", "des_complemento", "des_log_msg"})
                CopiarCampoReplica(fonte, linhas, campo);
            linhas.Post();
            ajuste->DataSetToAtributo(&linhas);
            // The insert is tried first, and any std::exception from it leads to the update. An
            // exception from Alterar is not caught and ends the replication.
            try {
                ajuste->Incluir();
            } catch (const std::exception&) {
                ajuste->Alterar();
            }
            ProcessarEventos();
        }
    }
    Posicao(FProgresso.Processamento, -1, 0);
    Rotulo(FProgresso.Processamento, QStringLiteral("()"));
    Status(QStringLiteral("Status ()"));
}

// Joins two queries: the taxpayer's staged documents, and the supplier's latest movements with
// complementary information. The last row of the second is the model for every document that
// qualifies. FDoctoFiscal supplies the keys of both, so it must still hold the integrated
// document.
void TIntegracaoStaging::ReplicaInfCompl() {
    auto documento = TClasseNegocio::Novo<TEDoctoFiscal>(FConexaoServidor);
    documento->Setcnpj_licenca(FDoctoFiscal->cnpj_licenca());
    documento->cod_fcontribuinte = FDoctoFiscal->cod_fcontribuinte;
    documento->SetFlgControlaTransacao(true);
    TRetornaUltimaTransacao ultima(FConexaoServidor);
    ultima.flg_docto_fiscal = FDoctoFiscal->flg_docto_fiscal();
    ultima.cod_festabelecimento = FDoctoFiscal->cod_festabelecimento;
    ultima.cod_fcontribuinte = FDoctoFiscal->cod_fcontribuinte;
    ultima.cod_fparticipante = FDoctoFiscal->cod_fparticipante;

    TClientDataSet lista;
    FConexaoServidor->AbrirSQL(documento->SQLLista(), lista);
    TClientDataSet recente;
    FConexaoServidor->AbrirSQL(ultima.SQLUltimosMovimentosInfComplementar(), recente);
    Status(QStringLiteral("Validando Inf. Compl."));
    if (recente.IsEmpty())
        return;
    // The final row of the query is taken as the model, and the cursor stays there: the loop below
    // reads its fields for each document, so nothing may move recente meanwhile.
    recente.Last();

    // A first pass collects the record numbers of all but the CT-e documents, so the total is
    // known before progress starts. Of four rows whose second is a CT-e, three are kept and the
    // total is 3.
    QList<int> linhas;
    for (lista.First(); !lista.Eof(); lista.Next())
        if (TextoReplica(lista, "flg_docto_fiscal") != QLatin1String("6"))
            linhas << lista.RecNo();
    const int total = int(linhas.size());
    Posicao(FProgresso.Processamento, total, 0);
    int n = 0;
    for (int recno : linhas) {
        ++n;
        Rotulo(FProgresso.Processamento,
               QStringLiteral("Nota %1 de %2\n(Inf Compl de NF na Bandeja)")
                   .arg(QString::number(n), QString::number(total)));
        Posicao(FProgresso.Processamento, -1, n);
        // Each search restarts at the first row and walks to the wanted record number. These
        // numbers are positions, so lista must not be reordered, nor gain or lose rows, while the
        // loop runs.
        for (lista.First(); !lista.Eof() && lista.RecNo() != recno;)
            lista.Next();
        documento->DataSetToAtributo(&lista);
        // Created anew on each pass with documento as its parent object, and released at the end
        // of the pass, before documento is loaded with the next row.
        auto info = TClasseNegocio::Novo<TeDoctoFiscalInfCompl>(FConexaoServidor, documento.get());
        info->SetFlgControlaTransacao(true);
        // The lists belong to the document, so they are read only after its row is loaded. The
        // emptiness test below depends on the complementary information having been read here.
        for (TListaFilhos* l :
             {documento->ListaEDoctoFiscalItem(), documento->ListaEDoctoImportacao(),
              documento->ListaEProcessoReferenciado(), documento->ListaEAjustesICMS(),
              documento->ListaEInformacaoComplementar()})
            l->LerFilhos();
        // The list was asked for by taxpayer, so it can bring other suppliers and establishments;
        // these comparisons leave them out. A document that already has complementary information
        // is left untouched.
        if (documento->ListaEInformacaoComplementar()->DataSetControle()->IsEmpty() &&
            documento->cod_fparticipante == TextoReplica(recente, "cod_fparticipante") &&
            documento->cod_fcontribuinte == TextoReplica(recente, "cod_fcontribuinte") &&
            documento->cod_festabelecimento == TextoReplica(recente, "cod_festabelecimento")) {
            info->cod_fcontribuinte = TextoReplica(recente, "cod_fcontribuinte");
            info->cod_festabelecimento = TextoReplica(recente, "cod_festabelecimento");
            info->cod_fparticipante = TextoReplica(recente, "cod_fparticipante");
            info->cod_edocto_fiscal = documento->cod_edocto_fiscal;
            // The text is the target document's own additional information; only the code and its
            // validity date come from the model movement.
            info->des_complementar_if = documento->des_nfe_inf_adic;
            info->dta_vigencia_if =
                recente.FieldByName(QStringLiteral("dta_vigencia_if"))->AsTDateTime();
            info->cod_informacao_fiscal =
                recente.FieldByName(QStringLiteral("cod_informacao_fiscal"))->AsInteger();
            info->Incluir();
            // The message is cleared only after the insert has succeeded; if Incluir throws, the
            // stored document keeps it. DocumentoValido requires an empty message, so this removes
            // one obstacle to integrating the document.
            documento->des_log_msg.clear();
            documento->Alterar();
        }
        AlivioMemoria::Aliviar();
        ProcessarEventos();
    }
    Posicao(FProgresso.Processamento, -1, 0);
    Posicao(FProgresso.Geral, -1, 0);
    Rotulo(FProgresso.Processamento, QStringLiteral("()"));
    Status(QStringLiteral("Status ()"));
}
