#pragma once
// The proposal list as a parent takes it away: copied as text, saved as CSV for a spreadsheet,
// or printed. Every form keeps the list's order, scores, marks and stars.
#include <string>
#include <vector>

#include "naming/proposals.h"

namespace tovi {

// One proposal a line (GBK, CR LF): the full name with its marks, its score ("98分") when
// scored, "★已收藏" when starred, and the line a name from the classics was taken from; a last
// line explains each mark (※, ◎) that some name carries. `starred` may be shorter than the list.
std::string proposalListText(const std::vector<Proposal>& proposals,
                             const std::vector<bool>& starred);

// The same as CSV (UTF-8 with a byte-order mark, CR LF): 序号, 姓名, 分数, 标记, 收藏, 出处.
// Every field is quoted; a field a spreadsheet would take for a formula (starting with = + - @)
// gets a leading apostrophe.
std::string proposalListCsv(const std::vector<Proposal>& proposals,
                            const std::vector<bool>& starred);

}  // namespace tovi
