#pragma once

#include <QSet>
#include <QString>

#include "U_LeitorXml.h"
#include "U_NFE.h"

// The groups of one NF-e text read into the document model, in the order of the layout: ide
// with its referenced documents, emit, avulsa, dest, retirada, entrega, the items, total,
// transp, cobr, infAdic, exporta, compra and cana. A missing group is skipped; a missing
// element gives its absent value. An element the layout requires that is empty or not a number
// (tpNF, tpImp, modFrete, orig...) raises EConversaoXml, as does any value the reader cannot
// convert.
class TLeituraNFe {
  public:
    TLeituraNFe(TLeitor& Leitor, TNFe& NFe) : L(Leitor), N(NFe) {}

    void LerGrupos();

  private:
    // The value kinds of the reading.
    int Int(const char* Tag);
    QString Txt(const char* Tag);
    QString Raw(const char* Tag);
    Currency Cur(const char* Tag);
    // A value the layout requires: absent, empty or not a number, it raises.
    Currency CurExigido(const char* Tag);
    double Dbl(const char* Tag);
    double DblExigido(const char* Tag);
    TDateTime Data(const char* Tag);
    int TxtInt(const char* Tag);
    QString IntTxt(const char* Tag);
    bool Extrai(int Nivel, const char* Tag, int Item = 1);

    void LerIde();
    void LerEmit();
    void LerEndereco(TEndereco& E);
    void LerAvulsa();
    void LerDest();
    void LerLocal(const char* Grupo, TLocal& Local);
    void LerItens();
    void LerItem(QSet<int>& Numeros);
    void LerProd(TProd& P);
    void LerImposto(TImposto& I);
    void LerTotal();
    void LerTransp();
    void LerCobr();
    void LerInfAdic();
    void LerOutros();

    TLeitor& L;
    TNFe& N;
};
