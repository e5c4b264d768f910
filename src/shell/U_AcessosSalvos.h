#pragma once

#include <QString>

class TClientDataSet;

// One saved login entry: which tenant, which user. The password is never
// kept: the login window asks for it.
struct TAcessoSalvo {
    QString cnpj_licenca;   // the tenant's CNPJ, 14 digits
    QString descricao;      // up to 50 characters
    QString usuario_login;  // lgn_usuario of tab_usuario, up to 30 characters
};

// The saved login entries, kept in an XML file of their own beside the
// executable (written to a temporary name and renamed, so a failure leaves the
// previous file). In a dataset they are the fields cnpj_licenca (14),
// descricao (50) and usuario_login (30).
namespace AcessosSalvos {

// "acessos.xml".
QString NomeArquivo();
// The file in the application folder.
QString ArquivoPadrao();

// Closes the dataset and gives it the three fields, empty and open.
void CriarEstrutura(TClientDataSet& ds);
// The file's entries into the dataset (rebuilt first). A file that cannot be
// read or is not an entry file raises EVorstalError and leaves the dataset
// empty.
void Carregar(const QString& arquivo, TClientDataSet& ds);
// Writes every row of the dataset (its cursor and order are kept).
void Gravar(const QString& arquivo, TClientDataSet& ds);
// Writes an empty entry file.
void CriarVazio(const QString& arquivo);

// Checks an entry and returns it cleaned (the CNPJ reduced to its digits,
// texts trimmed); raises EVorstalAlert with the reason when it is not valid.
TAcessoSalvo Validar(const TAcessoSalvo& acesso);
// Adds an entry to the file (created when missing). An entry of the same
// tenant and login is replaced. Raises EVorstalAlert for an invalid entry.
void Incluir(const QString& arquivo, const TAcessoSalvo& acesso);
// Removes the entries of that tenant and login; true when one was removed.
bool Excluir(const QString& arquivo, const QString& cnpj_licenca, const QString& usuario_login);

}  // namespace AcessosSalvos
