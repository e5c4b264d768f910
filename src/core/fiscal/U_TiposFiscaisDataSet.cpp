#include "U_ClientDataSet.h"
#include "U_TiposFiscaisGenerico.h"

// The code-list dataset of a fiscal enumeration: CHAVE_COMBO (the code) and
// DESC_COMBO (the description), both required texts.

namespace TiposFiscaisGenerico {

namespace {

const QString CampoChave = QStringLiteral("CHAVE_COMBO");
const QString CampoDescricao = QStringLiteral("DESC_COMBO");

// A text field of a fixed width that would cut a value of Largura characters.
bool MaisEstreito(const TField* Campo, int Largura) {
    return Campo->Size() > 0 && Campo->Size() < Largura;
}

void DefinirCampo(TFieldDefs& Defs, const QString& Nome, int Largura) {
    const int Indice = Defs.IndexOf(Nome);
    if (Indice < 0) {
        Defs.Add(Nome, ftString, Largura, true);
        return;
    }
    Defs[Indice].DataType = ftString;
    Defs[Indice].Size = Largura;
    Defs[Indice].Required = true;
}

// Creates the dataset again with the two fields at the given widths; any other
// field keeps its definition.
void CriarComLarguras(TClientDataSet& DataSet, int LarguraChave, int LarguraDescricao) {
    DefinirCampo(DataSet.FieldDefs(), CampoChave, LarguraChave);
    DefinirCampo(DataSet.FieldDefs(), CampoDescricao, LarguraDescricao);
    DataSet.CreateDataSet();
    DataSet.SetLogChanges(false);
}

}  // namespace

void MontarDataSet(std::span<const TItemTipoFiscal> Itens, TClientDataSet* DataSet,
                   int LarguraChave, int LarguraDescricao, const QString& MensagemSemDataSet) {
    if (DataSet == nullptr) {
        throw EVorstalAlert(MensagemSemDataSet);
    }
    if (DataSet->Active()) {
        const TField* Chave = DataSet->FindField(CampoChave);
        if (Chave == nullptr) {
            throw EVorstalAlert(
                QStringLiteral("Atenção Desenvolvedor: Dataset sem estrutura de campos "
                               "[CHAVE_COMBO,DESC_COMBO]!"));
        }
        // Without DESC_COMBO the dataset's own field-not-found error, before any row is touched.
        const TField* Descricao = DataSet->FieldByName(CampoDescricao);
        // A dataset reused from a narrower list would cut the codes of this one.
        if (MaisEstreito(Chave, LarguraChave) || MaisEstreito(Descricao, LarguraDescricao)) {
            CriarComLarguras(*DataSet, LarguraChave, LarguraDescricao);
        } else {
            DataSet->EmptyDataSet();
        }
    } else {
        DataSet->FieldDefs().Clear();
        CriarComLarguras(*DataSet, LarguraChave, LarguraDescricao);
    }

    TField* Chave = DataSet->FieldByName(CampoChave);
    TField* Descricao = DataSet->FieldByName(CampoDescricao);
    for (const TItemTipoFiscal& Item : Itens) {
        DataSet->Append();
        Chave->SetAsString(QString::fromUtf8(Item.Codigo));
        Descricao->SetAsString(QString::fromUtf8(Item.Descricao));
        DataSet->Post();
    }
}

}  // namespace TiposFiscaisGenerico
